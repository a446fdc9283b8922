/*
 * Keeps a list of owned items built by a factory function and calls OnChange after the list has
 * changed.
 */
#include "platform/components/Collections.h"

namespace qu {

TCollection::TCollection(TItemFactory makeItem, QObject* parent) : QObject(parent), makeItem_(std::move(makeItem)) {}

TCollection::~TCollection() = default;

QObject* TCollection::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return items_[size_t(index)].get();
}

QObject* TCollection::Add()
{
    items_.emplace_back(makeItem_(this));
    Changed();
    return items_.back().get();
}

void TCollection::Delete(int index)
{
    // Called for its range check alone: it throws before erase could be given an index outside the
    // list.
    Item(index);
    items_.erase(items_.begin() + index);
    Changed();
}

void TCollection::Clear()
{
    if (items_.empty())
        return;
    items_.clear();
    Changed();
}

void TCollection::Changed()
{
    if (OnChange)
        OnChange(this);
}

} // namespace qu
