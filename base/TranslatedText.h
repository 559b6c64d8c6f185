#pragma once

// Marks an English text of the shared layers for the translators without bringing Qt in: lupdate
// collects it by this name (context "Quillon"), and a Qt host translates it at run time
// (HostText). Defined exactly
// as Qt defines it, so that a file that also includes Qt sees no conflict.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
