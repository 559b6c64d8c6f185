/*
 * Runs a slot's code and turns whatever it throws into an error box, because Qt does not support
 * exceptions passing through its event loop.
 */
#include "app/SlotGuard.h"

#include <exception>

#include "garmin/ui/ErrorBox.h"
#include "garmin/ui/Windows1252.h"

void RunGuarded(QWidget* parent, const std::function<void()>& handler) {
    // bad_alloc comes before its base std::exception, or its own text would not be reached.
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
