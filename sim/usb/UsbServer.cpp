/*
 * Presents a TSimUsbDevice to unchanged USB programs by answering the kernel's usbfs ioctls inside
 * a umockdev testbed. EnterMockEnvironment must run before ServeUsb, since the preloaded library
 * has to be there from the start of the process. ServeUsb describes the device to the testbed,
 * attaches a TServer to its node and then polls for a stop or an unplugging. TServer keeps each
 * submitted URB in a queue: a write goes to the device on submission, and a read is filled when
 * the client reaps. One mutex guards the device and the queue between the ioctl handlers and the
 * polling loop.
 */
#include "sim/usb/UsbServer.h"

#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>
#include <umockdev.h>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "base/QuillonError.h"

namespace {

// The endpoints of the simulated unit: bulk IN, bulk OUT, interrupt IN, 64 bytes each.
constexpr unsigned char BulkIn = 0x81;
// Bit 7 of an endpoint address is clear for OUT and set for IN; Submit tells writes from reads by
// it.
constexpr unsigned char BulkOut = 0x02;
constexpr unsigned char InterruptIn = 0x83;
// Must agree with the N and DEVNAME lines in TestbedDevices, or the handler would be attached to a
// node that the testbed does not have.
constexpr const char* DeviceNode = "/dev/bus/usb/001/002";

// Device descriptor and configuration: vendor-specific class, one interface, three endpoints.
const unsigned char Descriptors[] = {
    // device: USB 2.0, class 0xff, ep0 64 bytes, 091e:0003, release 1.00, one configuration
    18, 1, 0x00, 0x02, 0xff, 0x00, 0x00, 64, 0x1e, 0x09, 0x03, 0x00, 0x00, 0x01, 0, 0, 0, 1,
    // configuration 1: 39 bytes in all, one interface, self-powered
    9, 2, 39, 0, 1, 1, 0, 0xc0, 0,
    // interface 0: three endpoints, vendor-specific
    9, 4, 0, 0, 3, 0xff, 0xff, 0xff, 0,
    // bulk IN, bulk OUT, interrupt IN (every millisecond)
    7, 5, BulkIn, 2, 64, 0, 0,   //
    7, 5, BulkOut, 2, 64, 0, 0,  //
    7, 5, InterruptIn, 3, 64, 0, 1};

// The receiver in umockdev's record format: the device with its descriptors and node, its
// interface, and with a kernel driver the serial device that driver made of it.
std::string TestbedDevices(bool kernelDriver) {
    // The descriptors attribute is binary, so the record format takes it as hex, high digit first:
    // the byte 0x1e becomes "1e".
    std::string hex;
    for (const unsigned char byte : Descriptors) {
        static const char digits[] = "0123456789abcdef";
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0f];
    }
    // The attributes repeat what Descriptors says and must change with it: the bytes 0x1e, 0x09
    // are idVendor 091e, low byte first. Linux numbers USB nodes (bus - 1) * 128 + (device - 1),
    // so bus 1, device 2 has minor 1. A blank line ends one device's record.
    std::string text =
        "P: /devices/1-1\n"
        "N: bus/usb/001/002\n"
        "E: DEVNAME=/dev/bus/usb/001/002\n"
        "E: DEVTYPE=usb_device\n"
        "E: SUBSYSTEM=usb\n"
        "E: BUSNUM=001\n"
        "E: DEVNUM=002\n"
        "E: PRODUCT=91e/3/100\n"
        "E: MAJOR=189\n"
        "E: MINOR=1\n"
        "A: busnum=1\n"
        "A: devnum=2\n"
        "A: dev=189:1\n"
        "A: idVendor=091e\n"
        "A: idProduct=0003\n"
        "A: bcdDevice=0100\n"
        "A: bDeviceClass=ff\n"
        "A: bNumConfigurations=1\n"
        "A: bConfigurationValue=1\n"
        "A: bMaxPacketSize0=64\n"
        "A: speed=12\n"
        "A: manufacturer=GARMIN\n"
        "A: product=GPS\n"
        "H: descriptors=" +
        hex +
        "\n\n"
        "P: /devices/1-1/1-1:1.0\n"
        "E: DEVTYPE=usb_interface\n"
        "E: SUBSYSTEM=usb\n"
        "E: INTERFACE=255/255/255\n"
        "A: bInterfaceNumber=00\n"
        "A: bAlternateSetting= 0\n"
        "A: bNumEndpoints=03\n"
        "A: bInterfaceClass=ff\n";
    // The text so far ends inside the interface's record, so the driver link still belongs to the
    // interface; the blank line after it starts the serial device.
    if (kernelDriver)
        text +=
            "L: driver=../../../bus/usb/drivers/garmin_gps\n"
            "\n"
            "P: /devices/1-1/1-1:1.0/ttyUSB0\n"
            "E: SUBSYSTEM=usb-serial\n"
            "A: port_number=0\n";
    return text;
}

// A URB of the client's, kept from its submission to its reaping.
struct TUrb {
    // The client's usbdevfs_urb, with a reference held until Release.
    UMockdevIoctlData* Data = nullptr;
    // The memory that the URB's buffer pointer leads to; null when its length is 0.
    UMockdevIoctlData* Buffer = nullptr;
    // Status and length are set, and the URB waits only to be reaped.
    bool Done = false;
};

struct TServer {
    TSimUsbDevice& Device;
    // Taken in Handle and Vanished, so the methods these call must not take it again.
    std::mutex Lock;
    std::deque<TUrb> Urbs;

    usbdevfs_urb* UrbOf(const TUrb& urb) { return reinterpret_cast<usbdevfs_urb*>(urb.Data->data); }

    static void Release(TUrb& urb) {
        if (urb.Buffer) g_object_unref(urb.Buffer);
        g_object_unref(urb.Data);
    }

    // The status is 0 or a negative errno, as the kernel reports it in a URB; the ioctl's own
    // result is separate.
    void Finish(TUrb& urb, int status, std::size_t length) {
        usbdevfs_urb* u = UrbOf(urb);
        u->status = status;
        u->actual_length = static_cast<int>(length);
        urb.Done = true;
    }

    void Submit(UMockdevIoctlClient* client, UMockdevIoctlData* data) {
        // Once the device is gone, nothing new is queued; URBs already there are still handed back
        // by Reap.
        if (Device.Unplugged()) return umockdev_ioctl_client_complete(client, -1, ENODEV);
        auto* u = reinterpret_cast<usbdevfs_urb*>(data->data);
        // Handle drops its own reference to data when the request is answered, so the queue needs
        // one of its own.
        TUrb urb{static_cast<UMockdevIoctlData*>(g_object_ref(data)), nullptr, false};
        if (u->buffer_length > 0) {
            GError* error = nullptr;
            urb.Buffer = umockdev_ioctl_data_resolve(data, offsetof(usbdevfs_urb, buffer),
                                                     static_cast<gsize>(u->buffer_length), &error);
            if (!urb.Buffer) {
                g_clear_error(&error);
                // The URB never reaches the queue, so its reference is given back here.
                g_object_unref(urb.Data);
                return umockdev_ioctl_client_complete(client, -1, EFAULT);
            }
        }
        if (u->type != USBDEVFS_URB_TYPE_BULK && u->type != USBDEVFS_URB_TYPE_INTERRUPT) {
            // The submission itself succeeds; the client finds the stall in the URB's status when
            // it reaps it.
            Finish(urb, -EPIPE, 0);  // no control requests: a stall
        } else if ((u->endpoint & 0x80) == 0) {
            Device.BulkOut(std::string_view(reinterpret_cast<const char*>(urb.Buffer ? urb.Buffer->data : nullptr),
                                            static_cast<std::size_t>(u->buffer_length)));
            Finish(urb, 0, static_cast<std::size_t>(u->buffer_length));
        }
        // A read is queued unfinished: the device is asked for its bytes only in Reapable, so it
        // gets what is ready at that time.
        Urbs.push_back(urb);
        umockdev_ioctl_client_complete(client, 0, 0);
    }

    // The oldest URB that can end now: one that is done, or a read that the device answers.
    bool Reapable(TUrb& urb) {
        // A true result may have taken a transfer out of the device, so the caller must hand over
        // this URB and not merely test it.
        if (urb.Done) return true;
        usbdevfs_urb* u = UrbOf(urb);
        // Pending reads end with an error instead of waiting for data that can no longer come.
        if (Device.Unplugged()) {
            Finish(urb, -ESHUTDOWN, 0);
            return true;
        }
        const TUsbPipe pipe = u->endpoint == InterruptIn ? TUsbPipe::Interrupt : TUsbPipe::Bulk;
        const std::optional<std::string> bytes = Device.NextIn(pipe, static_cast<std::size_t>(u->buffer_length));
        if (!bytes) return false;
        // NextIn gives nothing for a length of 0, so there is a buffer whenever there are bytes to
        // copy.
        if (!bytes->empty()) std::memcpy(urb.Buffer->data, bytes->data(), bytes->size());
        Finish(urb, 0, bytes->size());
        return true;
    }

    // Goes through the queue from the oldest but passes over reads that have no data. With an
    // interrupt read waiting and a bulk write done after it, the write is reaped first and the
    // read keeps its place.
    void Reap(UMockdevIoctlClient* client, UMockdevIoctlData* data) {
        for (auto at = Urbs.begin(); at != Urbs.end(); ++at) {
            if (!Reapable(*at)) continue;
            // Copied before the erase, which destroys the element; the copy carries the two
            // references on to Release.
            TUrb urb = *at;
            Urbs.erase(at);
            // The client's argument is a pointer variable, which is set to the URB it submitted.
            umockdev_ioctl_data_set_ptr(data, 0, urb.Data);
            umockdev_ioctl_client_complete(client, 0, 0);
            Release(urb);
            return;
        }
        // Reached when no URB can end. After an unplugging each queued URB can, so ENODEV comes
        // only once the queue is empty.
        umockdev_ioctl_client_complete(client, -1, Device.Unplugged() ? ENODEV : EAGAIN);
    }

    void Discard(UMockdevIoctlClient* client, UMockdevIoctlData* arg) {
        // This request encodes no size, so data is null in Handle and the argument itself is the
        // address of the client's URB.
        const gulong address = *reinterpret_cast<const gulong*>(arg->data);
        for (TUrb& urb : Urbs) {
            if (urb.Data->client_addr != address || urb.Done) continue;
            // The URB stays in the queue: as with the kernel, a discarded one is still reaped,
            // with the status ENOENT.
            Finish(urb, -ENOENT, 0);
            return umockdev_ioctl_client_complete(client, 0, 0);
        }
        // A URB that is unknown or already done cannot be discarded; a done one remains to be
        // reaped.
        umockdev_ioctl_client_complete(client, -1, EINVAL);
    }

    gboolean Handle(UMockdevIoctlClient* client) {
        const std::lock_guard<std::mutex> guard(Lock);
        const gulong request = umockdev_ioctl_client_get_request(client);
        UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
        // The request number holds the size of the structure its argument points to; 0 means that
        // there is nothing to fetch from the client.
        const gsize size = _IOC_SIZE(request);
        GError* error = nullptr;
        UMockdevIoctlData* data = size > 0 ? umockdev_ioctl_data_resolve(arg, 0, size, &error) : nullptr;
        if (size > 0 && !data) {
            g_clear_error(&error);
            umockdev_ioctl_client_complete(client, -1, EFAULT);
            // TRUE tells umockdev that the request was handled. Each path completes the client
            // exactly once, here or in the method called.
            return TRUE;
        }
        const TSimUsbFaults& faults = Device.Faults();
        switch (request) {
            case USBDEVFS_GET_CAPABILITIES:
                *reinterpret_cast<guint32*>(data->data) = 0;
                umockdev_ioctl_client_complete(client, 0, 0);
                break;
            case USBDEVFS_CLAIMINTERFACE:
                if (Device.Unplugged())
                    umockdev_ioctl_client_complete(client, -1, ENODEV);
                else
                    umockdev_ioctl_client_complete(client, faults.KernelDriver ? -1 : 0,
                                                   faults.KernelDriver ? EBUSY : 0);
                break;
            case USBDEVFS_GETDRIVER:
                if (faults.KernelDriver) {
                    auto* driver = reinterpret_cast<usbdevfs_getdriver*>(data->data);
                    std::snprintf(driver->driver, sizeof driver->driver, "garmin_gps");
                    umockdev_ioctl_client_complete(client, 0, 0);
                } else {
                    umockdev_ioctl_client_complete(client, -1, ENODATA);
                }
                break;
            case USBDEVFS_RELEASEINTERFACE:
            case USBDEVFS_CLEAR_HALT:
            case USBDEVFS_RESETEP:
            case USBDEVFS_RESET:
            case USBDEVFS_SETINTERFACE:
            // Accepted without effect: the queued URBs and the device's state stay as they are.
            case USBDEVFS_SETCONFIGURATION: umockdev_ioctl_client_complete(client, 0, 0); break;
            case USBDEVFS_SUBMITURB: Submit(client, data); break;
            case USBDEVFS_REAPURB:
            case USBDEVFS_REAPURBNDELAY: Reap(client, data); break;
            case USBDEVFS_DISCARDURB: Discard(client, arg); break;
            default: umockdev_ioctl_client_complete(client, -1, ENOTTY); break;
        }
        if (data) g_object_unref(data);
        return TRUE;
    }

    // The client that would have reaped these URBs is gone. The device drops its waiting transfers
    // too, so the next client starts without leftovers; an unplugged device stays unplugged.
    void Vanished() {
        const std::lock_guard<std::mutex> guard(Lock);
        for (TUrb& urb : Urbs) Release(urb);
        Urbs.clear();
        Device.Reset();
    }
};

gboolean HandleIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer server) {
    return static_cast<TServer*>(server)->Handle(client);
}

void ClientVanished(UMockdevIoctlBase*, UMockdevIoctlClient*, gpointer server) {
    static_cast<TServer*>(server)->Vanished();
}

}  // namespace

void EnterMockEnvironment(char** argv) {
    const char* preload = std::getenv("LD_PRELOAD");
    // Set by the first run, which the program started below finds here; without this check it
    // would start itself again without end.
    if (preload && std::strstr(preload, "libumockdev-preload")) return;
    // Libraries already listed are kept behind it, separated by a colon.
    const std::string preloads = std::string("libumockdev-preload.so.0") + (preload ? std::string(":") + preload : "");
    setenv("LD_PRELOAD", preloads.c_str(), 1);
    const char* asan = std::getenv("ASAN_OPTIONS");
    // AddressSanitizer stops a program when another library is loaded ahead of its runtime, as the
    // preload is. The option goes last so that it overrides an earlier setting of the same name.
    const std::string asanOptions = std::string(asan ? std::string(asan) + ":" : "") + "verify_asan_link_order=0";
    setenv("ASAN_OPTIONS", asanOptions.c_str(), 1);
    // The dynamic linker reads LD_PRELOAD only at program start, hence the new start. The link
    // names the running executable whatever argv[0] says, and execv returns only on failure.
    execv("/proc/self/exe", argv);
    throw TQuillonError(std::string("cannot start again under umockdev: ") + std::strerror(errno));
}

void ServeUsb(TSimUsbDevice& device, const std::function<void(const std::string& folder)>& ready,
              const volatile std::sig_atomic_t& stop) {
    UMockdevTestbed* testbed = umockdev_testbed_new();
    if (!testbed) throw TQuillonError("cannot make a umockdev testbed");
    GError* error = nullptr;
    if (!umockdev_testbed_add_from_string(testbed, TestbedDevices(device.Faults().KernelDriver).c_str(), &error)) {
        const std::string message = error ? error->message : "unknown error";
        g_clear_error(&error);
        throw TQuillonError("cannot add the receiver to the testbed: " + message);
    }
    const gchar* syspath = "/sys/devices/1-1";
    // The handlers get a pointer to this local, so the node has to be detached before the function
    // ends.
    TServer server{device, {}, {}};
    UMockdevIoctlBase* handler = umockdev_ioctl_base_new();
    g_signal_connect(handler, "handle-ioctl", G_CALLBACK(HandleIoctl), &server);
    g_signal_connect(handler, "client-vanished", G_CALLBACK(ClientVanished), &server);
    if (!umockdev_testbed_attach_ioctl(testbed, DeviceNode, handler, &error)) {
        const std::string message = error ? error->message : "unknown error";
        g_clear_error(&error);
        throw TQuillonError("cannot serve " + std::string(DeviceNode) + ": " + message);
    }
    gchar* root = umockdev_testbed_get_root_dir(testbed);
    // Called after the handler is attached, so a client that is told of the folder can open the
    // device at once.
    ready(root);
    bool removed = false;
    while (!stop) {
        // Sets how long a stop or an unplugging can go unnoticed: about 20 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        bool gone = false;
        {
            // Held just for the query, so ioctl handlers are not kept waiting during the sleep or
            // the testbed calls.
            const std::lock_guard<std::mutex> guard(server.Lock);
            gone = device.Unplugged();
        }
        if (gone && !removed) {
            // The event goes out while the device is still in the testbed, and both steps are done
            // once. The loop then runs on until a stop, so clients can still collect their URBs.
            umockdev_testbed_uevent(testbed, syspath, "remove");
            umockdev_testbed_remove_device(testbed, syspath);
            removed = true;
        }
    }
    umockdev_testbed_detach_ioctl(testbed, DeviceNode, nullptr);
    // Gives back the references of URBs that were not reaped, before the testbed is released.
    server.Vanished();
    g_object_unref(handler);
    g_free(root);
    g_object_unref(testbed);
}
