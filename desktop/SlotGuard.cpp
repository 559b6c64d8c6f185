/*
 * Calls the handler inside a try block and turns whatever it throws into an error box.
 */
#include "desktop/SlotGuard.h"

#include <exception>

#include "desktop/ErrorBox.h"

void RunGuarded(QWidget* parent, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, so that it gets this text.
        ShowErrorBox(parent, QStringLiteral("Nicht genügend Arbeitsspeicher"));
    } catch (const std::exception& error) {
        ShowErrorBox(parent, ErrorText(error));
    } catch (...) {
        ShowErrorBox(parent, QStringLiteral("Unbekannter Fehler"));
    }
}
