#pragma once

#include <QCoreApplication>
#include <QStringList>
#include <cstddef>
#include <vector>

// A line for each of the first ten items, then how many more there are: a long list must not
// make a message taller than the screen.
template <typename TItem, typename TLineOf>
QStringList ListedLines(const std::vector<TItem>& items, TLineOf lineOf) {
    constexpr std::size_t Listed = 10;
    QStringList lines;
    for (std::size_t i = 0; i < items.size() && i < Listed; ++i) lines << lineOf(items[i]);
    if (items.size() > Listed)
        lines << QCoreApplication::translate("ListedLines", "and %1 more").arg(items.size() - Listed);
    return lines;
}
