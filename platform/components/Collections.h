#pragma once
// A list of persistent items owned by one object, such as a grid's columns. Forms write it as
// `Columns = < item ... end >` and read it back through Clear and Add.
#include "platform/components/Classes.h"
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace qu {

class TCollection : public QObject, public TPersistent {
    Q_OBJECT
public:
    using TItemFactory = std::function<QObject*(TCollection* collection)>;

    // makeItem builds one new item (parented to nothing: the collection owns it).
    explicit TCollection(TItemFactory makeItem, QObject* parent = nullptr);
    ~TCollection() override;

    int Count() const { return static_cast<int>(items_.size()); }
    // Raises EListError for an index outside 0..Count-1.
    QObject* Item(int index) const;
    // Appends a new item with its defaults.
    QObject* Add();
    // Removes and frees the item at index (EListError outside the list).
    void Delete(int index);
    void Clear();
    // A new item with its defaults that the collection does not hold (for comparisons).
    std::unique_ptr<QObject> CreateDefaultItem() { return std::unique_ptr<QObject>(makeItem_(this)); }

    // Called after every change of the list (not of an item's properties).
    TNotifyEvent OnChange;

protected:
    const QObject* PersistentObject() const override { return this; }

private:
    void Changed();

    TItemFactory makeItem_;
    std::vector<std::unique_ptr<QObject>> items_;
};

// An index outside a list.
class EListError : public Exception { public: using Exception::Exception; };

} // namespace qu
