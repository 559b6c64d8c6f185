/*
 * Turns whatever a handler throws into an error box, choosing the text by the exception's type.
 */
#include "desktop/SlotGuard.h"

#include <QCoreApplication>
#include <exception>

#include "desktop/ErrorBox.h"

void RunGuarded(QWidget* parent, const std::function<void()>& handler) {
    try {
        // The catch order matters: bad_alloc derives from std::exception and would otherwise be
        // caught there.
        handler();
    } catch (const std::bad_alloc&) {
        ShowErrorBox(parent, QCoreApplication::translate("SlotGuard", "Not enough memory"));
    } catch (const std::exception& error) {
        ShowErrorBox(parent, ErrorText(error));
    } catch (...) {
        ShowErrorBox(parent, QCoreApplication::translate("SlotGuard", "Unknown error"));
    }
}
