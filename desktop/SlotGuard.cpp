#include "desktop/SlotGuard.h"

#include <exception>

#include "desktop/ErrorBox.h"
#include "host/Windows1252.h"

void RunGuarded(QWidget* parent, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::bad_alloc&) {
        ShowErrorBox(parent, QStringLiteral("Nicht genügend Arbeitsspeicher"));
    } catch (const std::exception& error) {
        ShowErrorBox(parent, MessageText(error.what()));
    } catch (...) {
        ShowErrorBox(parent, QStringLiteral("Unbekannter Fehler"));
    }
}
