#pragma once

#include <QString>
#include <optional>
#include <string>

// Paths on a unit's drive. A description's paths are relative to the drive's root with "/"
// between folders; the unit's own file system may not care for case where ours does.

// The path's folders, or none when it is empty, absolute or has a ".." (it could leave the
// drive). Backslashes count as separators; "." and empty parts are dropped.
std::optional<QStringList> RelativeParts(const QString& path);

// The existing entry below `folder` that the parts name, each matched exactly or else in any
// case; none when one is missing.
std::optional<QString> ResolveBelow(const QString& folder, const QStringList& parts);

// Whether `path`, with its symbolic links followed, lies within the drive at `volume`.
bool WithinVolume(const QString& volume, const QString& path);
