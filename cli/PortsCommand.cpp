#include "cli/PortsCommand.h"

#include <QString>
#include <algorithm>
#include <array>
#include <vector>

#include "base/QuillonError.h"
#include "drive/MountedUnits.h"
#include "port/PortNames.h"
#include "port/SerialDevices.h"
#include "session/qt/UsbIdentity.h"

namespace {

using TRow = std::array<QString, 4>;

// Columns two blanks apart, counted in characters (a maker may have an umlaut).
void PrintRow(std::ostream& out, const TRow& row, const std::array<qsizetype, 4>& widths) {
    QString line;
    for (std::size_t i = 0; i < row.size(); ++i) line += row[i].leftJustified(widths[i] + 2);
    out << line.trimmed().toStdString() << '\n';
}

// COMn that the settings lead elsewhere than the platform's default, as --port takes them.
void PrintMappedComPorts(std::ostream& out) {
    bool any = false;
    for (int com = FirstComNumber; com <= LastComNumber; ++com) {
        const QString device = StoredComDevice(com);
        if (device.isEmpty()) continue;
        if (!any) out << "\nCOM ports of the settings (section [Ports] of Meridane/Quillon.conf):\n";
        any = true;
        out << ComPortName(com).toStdString() << "  " << device.toStdString() << '\n';
    }
}

// Mounted units that are drives, by mount point: what --port takes for them.
void PrintMountedUnits(std::ostream& out) {
    const std::vector<TMountedUnit> units = MountedUnits();
    if (units.empty()) return;
    out << "\nUnits that are drives (mount point, model):\n";
    for (const TMountedUnit& unit : units)
        out << unit.MountPoint.toStdString() << "  " << unit.Model.toStdString() << '\n';
}

// What each Garmin USB receiver says of itself, or why it could not be asked. A machine where
// USB cannot be used has none to list.
void PrintUsbReceivers(std::ostream& out) {
    std::vector<TUsbIdentity> receivers;
    try {
        receivers = IdentifyUsbReceivers();
    } catch (const TQuillonError&) {
        return;
    }
    if (receivers.empty()) return;
    out << "\nGarmin USB receivers (--port usb:N):\n";
    for (const TUsbIdentity& receiver : receivers) {
        QString line = QStringLiteral("%1  bus %2, address %3")
                           .arg(receiver.Info.Port())
                           .arg(receiver.Info.Bus)
                           .arg(receiver.Info.Address);
        if (!receiver.Problem.isEmpty()) line += QStringLiteral("  ") + receiver.Problem;
        if (!receiver.Product.isEmpty()) line += QStringLiteral("  ") + receiver.Product;
        if (receiver.UnitId) line += QStringLiteral("  unit id %1").arg(*receiver.UnitId);
        out << line.toStdString() << '\n';
    }
}

}  // namespace

void ListPorts(std::ostream& out) {
    std::vector<TRow> rows{{"DEVICE", "DESCRIPTION", "MAKER", "USB ID"}};
    for (const TSerialDevice& device : PresentSerialDevices())
        rows.push_back({device.Location, device.Description, device.Manufacturer, device.UsbIds});
    if (rows.size() == 1) {
        out << "No serial devices found.\n";
    } else {
        std::array<qsizetype, 4> widths{};
        for (const TRow& row : rows)
            for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
        for (const TRow& row : rows) PrintRow(out, row, widths);
    }
    PrintUsbReceivers(out);
    PrintMappedComPorts(out);
    PrintMountedUnits(out);
    out.flush();
    if (!out) throw TQuillonError("Cannot write the list of ports to standard output");
}
