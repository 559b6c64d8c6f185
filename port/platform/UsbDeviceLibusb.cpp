// The Garmin USB receiver on libusb-1.0 (Linux and macOS).
#include <libusb.h>
#include <poll.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <deque>
#include <map>
#include <set>

#include "base/QuillonError.h"
#include "host/HostText.h"
#include "port/PortTexts.h"
#include "port/UsbDevice.h"
#include "port/UsbPortNames.h"
#include "port/UsbTexts.h"

namespace {

constexpr std::uint16_t GarminVendor = 0x091e;
constexpr int GarminInterface = 0;
// The most transfers handled in one turn of the event loop, so that a device that never rests
// (a simulated one answers every poll) cannot starve the program's other events.
constexpr int TransfersPerTurn = 256;
// How long closing waits for cancelled transfers.
constexpr int CloseMilliseconds = 1000;

[[noreturn]] void Fail(const QString& message) { throw TQuillonError(message.toStdString()); }

// Ended deals with completed, cancelled and vanished-device transfers itself, so the default
// covers the general transfer error.
const char* TransferStatusText(libusb_transfer_status status) {
    switch (status) {
        case LIBUSB_TRANSFER_STALL: return "the receiver stalled a transfer";
        case LIBUSB_TRANSFER_OVERFLOW: return "the receiver sent more than was asked for";
        case LIBUSB_TRANSFER_TIMED_OUT: return "a transfer timed out";
        default: return "a transfer failed";
    }
}

QString ErrorText(int error) { return QString::fromUtf8(libusb_strerror(static_cast<libusb_error>(error))); }

// Every call makes a context of its own, which the caller must end with libusb_exit. On failure it
// throws and leaves nothing to end.
libusb_context* NewContext() {
    libusb_context* context = nullptr;
    const int result = libusb_init(&context);
    if (result != LIBUSB_SUCCESS) Fail(HostText(UsbTexts::NoUsb).arg(ErrorText(result)));
    return context;
}

bool IsGarminReceiver(libusb_device* device) {
    libusb_device_descriptor descriptor{};
    // A device whose descriptor cannot be read is passed over, so that it does not stop the search
    // for the others.
    if (libusb_get_device_descriptor(device, &descriptor) != LIBUSB_SUCCESS) return false;
    return descriptor.idVendor == GarminVendor && descriptor.bDeviceClass == LIBUSB_CLASS_VENDOR_SPEC &&
           descriptor.bNumConfigurations > 0;
}

// The receivers in the system's order, each with a reference the caller unreferences.
std::vector<libusb_device*> GarminDevices(libusb_context* context) {
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(context, &list);
    // A negative count is a libusb error code, and there is no list to free.
    if (count < 0) Fail(HostText(UsbTexts::NoUsb).arg(ErrorText(static_cast<int>(count))));
    std::vector<libusb_device*> devices;
    for (ssize_t i = 0; i < count; ++i)
        if (IsGarminReceiver(list[i])) devices.push_back(libusb_ref_device(list[i]));
    // The 1 drops the list's own reference to each device; the receivers live on by the reference
    // taken above.
    libusb_free_device_list(list, 1);
    return devices;
}

// The sysfs folder of the device at bus and address (Linux), empty elsewhere.
QString SysfsFolder(int bus, int address) {
    const QDir devices(QStringLiteral("/sys/bus/usb/devices"));
    for (const QString& name : devices.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // A name with a colon, such as 1-2:1.0, is an interface; only the folder of a device is
        // wanted.
        if (name.contains(QLatin1Char(':'))) continue;
        const auto read = [&](const char* attribute) {
            QFile file(devices.filePath(name) + QLatin1Char('/') + QLatin1String(attribute));
            // An attribute that cannot be read gives -1, which equals no bus number or address.
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed().toInt() : -1;
        };
        if (read("busnum") == bus && read("devnum") == address) return devices.filePath(name);
    }
    return {};
}

// The serial device a kernel driver made of the interface ("/dev/ttyUSB0"), and the driver.
std::pair<QString, QString> KernelDriverOf(int bus, int address) {
    const QString folder = SysfsFolder(bus, address);
    if (folder.isEmpty()) return {};
    // The folder of an interface repeats the device's name: for 1-2 it is 1-2/1-2:1.0, that is
    // configuration 1, interface 0.
    const QString interface = folder + QLatin1Char('/') + QFileInfo(folder).fileName() + QStringLiteral(":1.0");
    // The driver entry is a link to the driver's folder, whose last part is the name. Without a
    // driver there is no link and the name stays empty.
    QString driver = QFileInfo(QFileInfo(interface + QStringLiteral("/driver")).symLinkTarget()).fileName();
    QString tty;
    // Looks in the interface's folder first, then in its tty folder, and takes the first match.
    for (const QString& sub : {QString(), QStringLiteral("/tty")}) {
        const QStringList found = QDir(interface + sub).entryList({QStringLiteral("ttyUSB*")}, QDir::Dirs);
        if (!found.isEmpty()) {
            tty = QStringLiteral("/dev/") + found.front();
            break;
        }
    }
    return {tty, driver};
}

}  // namespace

QString TUsbReceiverInfo::Port() const { return UsbPortName(Number); }

// Uses a short-lived context of its own, so it works whether or not a receiver is open. Numbers
// count Garmin receivers only, from 0, in the same order that TState::Open indexes.
std::vector<TUsbReceiverInfo> PresentUsbReceivers() {
    libusb_context* context = NewContext();
    std::vector<TUsbReceiverInfo> receivers;
    try {
        int number = 0;
        for (libusb_device* device : GarminDevices(context)) {
            receivers.push_back({number++, libusb_get_bus_number(device), libusb_get_device_address(device)});
            libusb_unref_device(device);
        }
    } catch (...) {
        // Listing the devices can throw, and the context would otherwise stay behind.
        libusb_exit(context);
        throw;
    }
    libusb_exit(context);
    return receivers;
}

// The libusb side of a device. Submit starts a transfer and puts it in Running; Ended takes it out
// and queues its result in Completions; Deliver empties that queue into the handlers. The queue
// keeps handlers out of libusb's callback.
struct TUsbDevice::TState {
    // What a transfer leaves behind when it ends. Bytes holds the data of a Read and the message
    // of a Lost, and is empty for Written; Pipe has a meaning for Read only.
    struct TCompletion {
        enum class TKind { Read, Written, Lost } Kind;
        TUsbPipe Pipe = TUsbPipe::Interrupt;
        std::string Bytes;
    };

    TUsbDevice& Owner;
    libusb_context* Context = nullptr;
    libusb_device_handle* Handle = nullptr;
    TUsbReceiverInfo Info;
    // True from the claiming of the interface until Close; IsOpen and Submit go by it.
    bool Claimed = false;
    // Endpoint addresses, where 0 means not found: address 0 belongs to the control endpoint.
    unsigned char InterruptIn = 0;
    unsigned char BulkIn = 0;
    unsigned char BulkOut = 0;
    // The bulk output endpoint's packet size, 64 until FindEndpoints has read it.
    std::size_t PacketSize = 64;
    // Transfers that libusb still holds. Their memory must not be freed before Ended has run for
    // them.
    std::set<libusb_transfer*> Running;
    std::deque<TCompletion> Completions;
    std::map<int, std::unique_ptr<QSocketNotifier>> ReadNotifiers;
    std::map<int, std::unique_ptr<QSocketNotifier>> WriteNotifiers;
    // Once set, Submit throws the loss message and Deliver stops; Close resets it.
    bool Lost = false;
    // Set while Close runs: Ended then drops results, and Submit and HandleEvents refuse to work.
    bool Closing = false;
    // Set while handlers run, so that an event loop inside a handler does not start a second
    // delivery.
    bool Delivering = false;

    explicit TState(TUsbDevice& owner) : Owner(owner) {}

    QString LostMessage() const {
        return HostText(PortTexts::Lost).arg(Owner.DisplayName(), HostText(UsbTexts::Unplugged));
    }

    // libusb calls this from within its event handling, once for each submitted transfer, so it
    // only queues the result and calls no handler.
    static void Ended(libusb_transfer* transfer) {
        auto* state = static_cast<TState*>(transfer->user_data);
        state->Running.erase(transfer);
        const bool in = (transfer->endpoint & LIBUSB_ENDPOINT_IN) != 0;
        if (!state->Closing) {
            switch (transfer->status) {
                case LIBUSB_TRANSFER_COMPLETED:
                    // A read may bring less than was asked for: of a 64-byte request that got 12
                    // bytes, only those 12 are passed on.
                    if (in)
                        state->Completions.push_back(
                            {TCompletion::TKind::Read,
                             transfer->endpoint == state->InterruptIn ? TUsbPipe::Interrupt : TUsbPipe::Bulk,
                             std::string(reinterpret_cast<const char*>(transfer->buffer),
                                         static_cast<std::size_t>(transfer->actual_length))});
                    else
                        state->Completions.push_back({TCompletion::TKind::Written, {}, {}});
                    break;
                case LIBUSB_TRANSFER_CANCELLED: break;
                case LIBUSB_TRANSFER_NO_DEVICE:
                    state->Completions.push_back({TCompletion::TKind::Lost, {}, state->LostMessage().toStdString()});
                    break;
                default:
                    state->Completions.push_back(
                        {TCompletion::TKind::Lost,
                         {},
                         HostText(PortTexts::Lost)
                             .arg(state->Owner.DisplayName(), QString::fromUtf8(TransferStatusText(transfer->status)))
                             .toStdString()});
                    break;
            }
        }
        // The data was copied into the completion, so the buffer from Submit and the transfer can
        // go. The transfer has already left Running, so Close cannot cancel a freed one.
        delete[] transfer->buffer;
        libusb_free_transfer(transfer);
    }

    // Starts one transfer and returns without waiting for it. A read passes no bytes and asks for
    // length; a write passes its bytes with their own size as length. Throws when the device is
    // lost, closed or refuses the transfer.
    void Submit(unsigned char endpoint, unsigned char type, std::string_view bytes, std::size_t length) {
        if (Lost) Fail(LostMessage());
        if (!Claimed || Closing) Fail(HostText(PortTexts::NotOpen).arg(Owner.DisplayName()));
        libusb_transfer* transfer = libusb_alloc_transfer(0);
        // At least one byte is allocated, even for an empty write, which still goes out with
        // length 0. The bytes are copied because the caller's string may be gone before the
        // transfer ends.
        auto* buffer = new unsigned char[std::max<std::size_t>(length, 1)];
        if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
        // The final 0 means no timeout: a read stays pending for as long as the receiver is
        // silent.
        if (type == LIBUSB_TRANSFER_TYPE_INTERRUPT)
            libusb_fill_interrupt_transfer(transfer, Handle, endpoint, buffer, static_cast<int>(length), Ended, this,
                                           0);
        else
            libusb_fill_bulk_transfer(transfer, Handle, endpoint, buffer, static_cast<int>(length), Ended, this, 0);
        const int result = libusb_submit_transfer(transfer);
        // A transfer that was refused never reaches Ended, so its memory is freed here.
        if (result != LIBUSB_SUCCESS) {
            delete[] buffer;
            libusb_free_transfer(transfer);
            if (result == LIBUSB_ERROR_NO_DEVICE) {
                // Later calls then fail at the top with the same message, without asking libusb
                // again.
                Lost = true;
                Fail(LostMessage());
            }
            Fail(HostText(PortTexts::CannotWrite).arg(Owner.DisplayName(), ErrorText(result)));
        }
        // Ended runs only when this class lets libusb handle events, so it cannot come before this
        // insertion.
        Running.insert(transfer);
    }

    // Lets the Qt event loop wake libusb when a descriptor is ready. One that is watched for both
    // directions gets two notifiers, and a repeated call for the same descriptor replaces the
    // earlier notifier.
    void Watch(int fd, short events) {
        if (events & POLLIN) {
            auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
            QObject::connect(notifier.get(), &QSocketNotifier::activated, &Owner, [this] { Owner.HandleEvents(); });
            ReadNotifiers[fd] = std::move(notifier);
        }
        if (events & POLLOUT) {
            auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
            QObject::connect(notifier.get(), &QSocketNotifier::activated, &Owner, [this] { Owner.HandleEvents(); });
            WriteNotifiers[fd] = std::move(notifier);
        }
    }

    static void Added(int fd, short events, void* state) { static_cast<TState*>(state)->Watch(fd, events); }
    // libusb has stopped using the descriptor. Its number may be reused for something else, so the
    // notifiers must go at once.
    static void Removed(int fd, void* user) {
        auto* state = static_cast<TState*>(user);
        state->ReadNotifiers.erase(fd);
        state->WriteNotifiers.erase(fd);
    }

    void EnableNotifiers(bool enable) {
        for (auto& [fd, notifier] : ReadNotifiers) notifier->setEnabled(enable);
        for (auto& [fd, notifier] : WriteNotifiers) notifier->setEnabled(enable);
    }

    void WatchPollFds() {
        // The callbacks report later changes only; descriptors that exist already are fetched
        // below. Registering first means that none is missed in between.
        libusb_set_pollfd_notifiers(Context, Added, Removed, this);
        const libusb_pollfd** fds = libusb_get_pollfds(Context);
        if (!fds) return;
        for (const libusb_pollfd** fd = fds; *fd; ++fd) Watch((*fd)->fd, (*fd)->events);
        libusb_free_pollfds(fds);
    }

    // Reads the endpoint addresses from the active configuration instead of assuming them. Only
    // the first alternate setting of the interface is looked at, and if a kind of endpoint occurs
    // twice the last one counts.
    void FindEndpoints(libusb_device* device) {
        libusb_config_descriptor* config = nullptr;
        if (libusb_get_active_config_descriptor(device, &config) != LIBUSB_SUCCESS || !config)
            Fail(HostText(PortTexts::CannotOpen).arg(Owner.DisplayName(), HostText(UsbTexts::NoEndpoints)));
        if (config->bNumInterfaces > GarminInterface && config->interface[GarminInterface].num_altsetting > 0) {
            const libusb_interface_descriptor& setting = config->interface[GarminInterface].altsetting[0];
            for (int i = 0; i < setting.bNumEndpoints; ++i) {
                const libusb_endpoint_descriptor& endpoint = setting.endpoint[i];
                const bool in = (endpoint.bEndpointAddress & LIBUSB_ENDPOINT_IN) != 0;
                switch (endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) {
                    case LIBUSB_TRANSFER_TYPE_BULK:
                        if (in) {
                            BulkIn = endpoint.bEndpointAddress;
                        } else {
                            BulkOut = endpoint.bEndpointAddress;
                            // The low eleven bits hold the size and the bits above them other
                            // flags: 0x0040 gives 64.
                            PacketSize = endpoint.wMaxPacketSize & 0x7FF;
                        }
                        break;
                    case LIBUSB_TRANSFER_TYPE_INTERRUPT:
                        if (in) InterruptIn = endpoint.bEndpointAddress;
                        break;
                    default: break;
                }
            }
        }
        // Must come before the check, which throws and would leave the descriptor allocated.
        libusb_free_config_descriptor(config);
        if (!InterruptIn || !BulkIn || !BulkOut || PacketSize == 0)
            Fail(HostText(PortTexts::CannotOpen).arg(Owner.DisplayName(), HostText(UsbTexts::NoEndpoints)));
    }

    // Finds the reason for a failed claim. Only "busy" has two possible causes, a kernel driver or
    // another program, and these need different advice.
    QString ClaimFailure(int result) {
        if (result == LIBUSB_ERROR_NO_DEVICE) return HostText(PortTexts::NotPresent);
        if (result != LIBUSB_ERROR_BUSY) return ErrorText(result);
        // Only 1 means that a kernel driver is attached. 0 and error codes, as from a system that
        // cannot tell, are reported as use by another program.
        if (libusb_kernel_driver_active(Handle, GarminInterface) != 1) return HostText(PortTexts::InUse);
        auto [tty, driver] = KernelDriverOf(Info.Bus, Info.Address);
        // sysfs gave no name, so the message names this driver, to keep its commands complete.
        if (driver.isEmpty()) driver = QStringLiteral("garmin_gps");
        if (tty.isEmpty()) return HostText(UsbTexts::KernelDriverNoTty).arg(driver);
        return HostText(UsbTexts::KernelDriver).arg(driver, tty);
    }

    // Finds the receiver, opens it, checks its endpoints and claims the interface, in that order.
    // When a step throws, the context and handle made so far stay in place for TUsbDevice::Open to
    // release through Close.
    void Open(int number) {
        Info.Number = number;
        Context = NewContext();
        const std::vector<libusb_device*> devices = GarminDevices(Context);
        // With two receivers, numbers 0 and 1 find a device and 2 gives null, which is reported
        // below.
        libusb_device* device = number < static_cast<int>(devices.size()) ? devices[number] : nullptr;
        // Set before opening, so that the messages of the steps below already name bus and
        // address.
        if (device) {
            Info.Bus = libusb_get_bus_number(device);
            Info.Address = libusb_get_device_address(device);
        }
        int result = LIBUSB_ERROR_NO_DEVICE;
        try {
            if (!device) {
                const QString reason = devices.empty() ? HostText(UsbTexts::NoReceiver)
                                                       : HostText(UsbTexts::NoSuchReceiver).arg(devices.size());
                Fail(HostText(PortTexts::CannotOpen).arg(Owner.DisplayName(), reason));
            }
            result = libusb_open(device, &Handle);
            if (result == LIBUSB_ERROR_ACCESS)
                Fail(HostText(PortTexts::CannotOpen).arg(Owner.DisplayName(), HostText(UsbTexts::NoPermission)));
            if (result == LIBUSB_ERROR_NO_DEVICE)
                Fail(HostText(PortTexts::CannotOpen).arg(Owner.DisplayName(), HostText(PortTexts::NotPresent)));
            if (result != LIBUSB_SUCCESS)
                Fail(HostText(PortTexts::CannotOpen).arg(Owner.DisplayName(), ErrorText(result)));
            // Comes before the claim, so that a device without the right endpoints is turned away
            // with its interface untouched.
            FindEndpoints(device);
            result = libusb_claim_interface(Handle, GarminInterface);
            if (result != LIBUSB_SUCCESS)
                Fail(HostText(PortTexts::CannotOpen).arg(Owner.DisplayName(), ClaimFailure(result)));
            Claimed = true;
        } catch (...) {
            for (libusb_device* d : devices) libusb_unref_device(d);
            throw;
        }
        // The open handle keeps its own reference to the device, so those from GarminDevices can
        // all be dropped.
        for (libusb_device* d : devices) libusb_unref_device(d);
        // Comes last: the event loop has nothing to handle until the interface is claimed.
        WatchPollFds();
    }

    // Cancels what runs and waits a little for it: libusb must not free a transfer in flight.
    void Close() {
        // No context means never opened or already closed, so a second call, as from the
        // destructor, does nothing.
        if (!Context) return;
        // Set before cancelling, so that Ended frees the transfers without queueing results for
        // the handlers.
        Closing = true;
        // This only asks for cancellation. Ended runs in the loop below, so Running does not
        // change while it is walked through here.
        for (libusb_transfer* transfer : Running) libusb_cancel_transfer(transfer);
        const QDeadlineTimer deadline(CloseMilliseconds);
        while (!Running.empty() && !deadline.hasExpired()) {
            // Waits 20 ms at most each time, so that the deadline is looked at in between.
            timeval wait{0, 20000};
            libusb_handle_events_timeout_completed(Context, &wait, nullptr);
        }
        // The notifiers go while their descriptors are still open; the handle and context are
        // closed after them.
        ReadNotifiers.clear();
        WriteNotifiers.clear();
        // Closing makes libusb drop its descriptors, and it should not report that to this object
        // any more.
        if (Context) libusb_set_pollfd_notifiers(Context, nullptr, nullptr, nullptr);
        if (Claimed) libusb_release_interface(Handle, GarminInterface);
        // If transfers are still running after the deadline, the handle and the context are left
        // open, because closing would pull them from under libusb.
        if (Handle && Running.empty()) libusb_close(Handle);
        if (Context && Running.empty()) libusb_exit(Context);
        // Back to the closed state, from which Open can start again with the same number.
        Claimed = false;
        Handle = nullptr;
        Context = nullptr;
        Closing = false;
        Lost = false;
    }
};

TUsbDevice::TUsbDevice(int number, QObject* parent) : QObject(parent), State(std::make_unique<TState>(*this)) {
    State->Info.Number = number;
}

void TUsbDevice::Open() {
    if (IsOpen()) return;
    try {
        State->Open(State->Info.Number);
    } catch (...) {
        // Depending on the step that failed there may be a context, a handle or neither; Close
        // releases what there is.
        State->Close();
        throw;
    }
}

// Turns false as soon as closing begins. After a loss it stays true until Close is called.
bool TUsbDevice::IsOpen() const { return State->Claimed && !State->Closing; }

// Must run before State is destroyed, since libusb's callbacks and running transfers point to it.
TUsbDevice::~TUsbDevice() { State->Close(); }

void TUsbDevice::Close() { State->Close(); }

QString TUsbDevice::DisplayName() const {
    const QString port = UsbPortName(State->Info.Number);
    // Bus is 0 until Open has found a receiver. Closing does not clear it, so later messages still
    // name the last bus and address.
    if (State->Info.Bus == 0) return port;
    return QStringLiteral("%1 (bus %2, address %3)").arg(port).arg(State->Info.Bus).arg(State->Info.Address);
}

const TUsbReceiverInfo& TUsbDevice::Info() const { return State->Info; }

std::size_t TUsbDevice::MaxPacketSize() const { return State->PacketSize; }

// Returns once the transfer is submitted; OnWritten follows from the event loop when it has
// completed.
void TUsbDevice::Write(const std::string& bytes) {
    State->Submit(State->BulkOut, LIBUSB_TRANSFER_TYPE_BULK, bytes, bytes.size());
}

// Asks for a single transfer: after each OnRead the caller has to call this again to receive more.
void TUsbDevice::Read(TUsbPipe pipe, std::size_t length) {
    if (pipe == TUsbPipe::Interrupt)
        State->Submit(State->InterruptIn, LIBUSB_TRANSFER_TYPE_INTERRUPT, {}, length);
    else
        State->Submit(State->BulkIn, LIBUSB_TRANSFER_TYPE_BULK, {}, length);
}

// libusb reaps what ended and calls back; the events go out once it has returned, so that a
// handler may submit, or open a dialog whose event loop comes back here.
void TUsbDevice::HandleEvents() {
    if (State->Closing || State->Delivering) return;
    for (int turn = 0; turn < TransfersPerTurn; ++turn) {
        // A zero wait only collects what is ready and never blocks the event loop.
        timeval now{0, 0};
        libusb_handle_events_timeout_completed(State->Context, &now, nullptr);
        // Nothing has ended, so the notifiers will call again when something does.
        if (State->Completions.empty()) return;
        Deliver();
        if (State->Closing || State->Lost) return;
    }
}

// A handler that opens a dialog runs a loop of its own: the notifiers rest meanwhile (a simulated
// device would keep them firing), and what ends then is delivered after the handler.
void TUsbDevice::Deliver() {
    State->Delivering = true;
    State->EnableNotifiers(false);
    // A loss ends the loop, even with completions still queued behind it.
    while (!State->Completions.empty() && !State->Lost) {
        // Taken off the queue before the handler runs, so that the handler works on a copy of its
        // own whatever happens to the queue.
        TState::TCompletion completion = std::move(State->Completions.front());
        State->Completions.pop_front();
        try {
            switch (completion.Kind) {
                case TState::TCompletion::TKind::Read:
                    if (OnRead) OnRead(completion.Pipe, completion.Bytes);
                    break;
                case TState::TCompletion::TKind::Written:
                    if (OnWritten) OnWritten();
                    break;
                case TState::TCompletion::TKind::Lost:
                    // Set before the handlers are called, so a Write or Read from inside them
                    // throws instead of reaching libusb.
                    State->Lost = true;
                    if (OnLost) OnLost(completion.Bytes);
                    emit Lost(QString::fromStdString(completion.Bytes));
                    break;
            }
        } catch (const std::exception& error) {
            // An exception must not travel up into Qt's event loop. It ends the device as lost,
            // and its text takes the place of the loss message.
            State->Lost = true;
            if (OnLost) OnLost(error.what());
        }
        emit TransferEnded();
    }
    State->Delivering = false;
    State->EnableNotifiers(true);
}
