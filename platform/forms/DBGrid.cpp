/*
 * Shows a window of a dataset's records in a QTableView and turns keys, wheel and clicks into
 * moves of the dataset. The dataset's cursor leads: its notices arrive through TGridDataLink, the
 * model copies the records around the cursor that fit the view, and MoveTo puts the view's current
 * cell on the cursor's row. User input goes to the dataset first, and the screen follows from the
 * notice. A change of layout runs ResetLayout, ApplyColumnWidths and Reload in that order, and
 * waits while the component is loading.
 */
#include "platform/forms/DBGrid.h"

#include "platform/components/Application.h"
#include "platform/data/FieldValues.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>
#include <algorithm>
#include <climits>

namespace qu {

// --- TColumn ---------------------------------------------------------------------------------

TColumn::TColumn(TCollection* columns) : columns_(columns) {}

void TColumn::SetFieldName(const QString& value)
{
    if (fieldName_ == value)
        return;
    fieldName_ = value;
    Changed();
}

void TColumn::SetWidth(int value)
{
    // Wider than any screen is of no use; keep the view's arithmetic small.
    value = std::clamp(value, 0, 10000);
    if (width_ == value)
        return;
    width_ = value;
    Changed();
}

void TColumn::SetTitle(const QString& value)
{
    if (title_ == value)
        return;
    title_ = value;
    Changed();
}

void TColumn::SetVisible(bool value)
{
    if (visible_ == value)
        return;
    visible_ = value;
    Changed();
}

// The setters come here after a real change, so setting the same value again costs no layout. The
// grid hangs its LayoutChanged on OnChange.
void TColumn::Changed()
{
    if (columns_ && columns_->OnChange)
        columns_->OnChange(columns_);
}

// Handed out by reference, so a caller can assign another function and have DeleteCurrent ask
// through that instead of the message box.
TConfirmFunction& ConfirmDeletion()
{
    static TConfirmFunction confirm = [](QWidget* parent, const QString& question) {
        return QMessageBox::question(parent, QStringLiteral("Confirm"), question) == QMessageBox::Yes;
    };
    return confirm;
}

// --- The grid's data link --------------------------------------------------------------------

class TGridDataLink : public TDataLink {
public:
    explicit TGridDataLink(TDBGrid* grid) : grid_(grid) {}

protected:
    void ActiveChanged() override { grid_->LayoutChanged(); }
    void LayoutChanged() override { grid_->LayoutChanged(); }
    void DataSetChanged() override { grid_->model_->Reload(); }
    void DataSetScrolled(int distance) override { grid_->model_->Reload(distance); }
    void RecordChanged(TField*) override { grid_->model_->RefreshCurrentRow(); }
    void EditingChanged() override { grid_->model_->RefreshIndicator(); }

private:
    TDBGrid* grid_;
};

// --- TDBGridModel ----------------------------------------------------------------------------

TDBGridModel::TDBGridModel(TDBGrid* grid) : grid_(grid) {}

TDataSet* TDBGridModel::DataSet() const
{
    return grid_->link_->Active() ? grid_->link_->DataSet() : nullptr;
}

int TDBGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int TDBGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fields_.size());
}

QString TDBGridModel::Text(TField* field, const QVariant& value) const
{
    return field ? GridText(field->DataType(), value) : QString();
}

QVariant TDBGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= rows_.size() || size_t(index.column()) >= fields_.size())
        return QVariant();
    TField* field = fields_[size_t(index.column())];
    const auto& row = rows_[size_t(index.row())];
    // fields_ holds null for a column whose field was not found, and rows are indexed by the
    // field's place in the dataset, not by the view column. A row too short for that shows an
    // empty cell.
    if (!field || size_t(field->Index()) >= row.size())
        return QVariant();
    const QVariant& value = row[size_t(field->Index())];
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return Text(field, value);
    if (role == Qt::TextAlignmentRole) {
        return int((IsNumberKind(field->DataType()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return QVariant();
}

QVariant TDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal) {
        if (size_t(section) >= fields_.size())
            return QVariant();
        const auto* column = section < grid_->columns_->Count()
                                 ? qobject_cast<TColumn*>(grid_->columns_->Item(section))
                                 : nullptr;
        if (column && !column->Title().isEmpty())
            return column->Title();
        return fields_[size_t(section)] ? fields_[size_t(section)]->FieldName() : QString();
    }
    // The indicator: which row is current and in which state.
    if (section != currentRow_ || !DataSet())
        return QString();
    switch (DataSet()->State()) {
    case dsEdit:
        return QStringLiteral("I");
    case dsInsert:
        return QStringLiteral("*");
    default:
        return QString(QChar(0x25B6));
    }
}

Qt::ItemFlags TDBGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    TDataSet* ds = DataSet();
    if (!index.isValid() || !ds || size_t(index.column()) >= fields_.size())
        return f;
    TField* field = fields_[size_t(index.column())];
    // The grid's option, its read-only switch and the field must all agree, and index fields are
    // never edited here. setData asks again before it writes.
    if (grid_->options_.Contains(TDBGrid::dgEditing) && !grid_->readOnly_ && field && field->CanModify() &&
        !field->IsIndexField())
        f |= Qt::ItemIsEditable;
    return f;
}

bool TDBGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    bool done = false;
    GuardEventEntry(grid_, [&] {
        // The dataset edits its current record, so the cursor must stand on the edited row before
        // the field is touched.
        if (index.row() != currentRow_)
            grid_->MoveTo(index.row());
        TDataSet* ds = DataSet();
        if (!ds)
            return;
        TField* field = fields_[size_t(index.column())];
        if (ds->State() == dsBrowse && !grid_->link_->Edit())
            return;
        const QString text = value.toString();
        if (text.isEmpty())
            field->Clear();
        else
            field->SetAsString(text);
        done = true;
    });
    return done;
}

// The old rows were read for the old field list, so they go in the same reset; LayoutChanged calls
// Reload afterwards to fill them again.
void TDBGridModel::ResetLayout()
{
    beginResetModel();
    fields_ = grid_->VisibleFields();
    rows_.clear();
    endResetModel();
}

// Reads the records ahead of the cursor, then those from it to the foot of the view. scrolled
// shifts the cursor's row by the distance the dataset moved, until it reaches an edge; from there
// the records move under it.
void TDBGridModel::Reload(int scrolled)
{
    TDataSet* ds = DataSet();
    const int visible = grid_->VisibleRowCount();
    std::vector<std::vector<QVariant>> rows;
    if (ds) {
        // The columns shown are read with every record, wide ones included.
        for (TField* f : fields_)
            ds->UseField(f);
        // With 10 visible rows, row 8 and a move of 5, 13 is clamped to 9: nine records ahead of
        // the cursor, one from it on. VisibleRowCount is at least 1, so the upper bound cannot
        // fall below 0.
        currentRow_ = std::clamp(currentRow_ + scrolled, 0, visible - 1);
        rows = ds->PeekRecords(-currentRow_, currentRow_);
        // Near the start of the data fewer records come back than asked for. If just 4 precede the
        // cursor, it is shown on row 4 and, with 10 visible rows, the second read asks for 6.
        currentRow_ = int(rows.size());
        auto after = ds->PeekRecords(0, visible - currentRow_);
        rows.insert(rows.end(), std::make_move_iterator(after.begin()), std::make_move_iterator(after.end()));
    } else
        currentRow_ = 0;
    const bool sameShape = rows.size() == rows_.size();
    // With an unchanged row count the values are swapped in place and announced by dataChanged; a
    // model reset would make the view drop its current cell and any open editor.
    if (sameShape) {
        rows_ = std::move(rows);
        if (!rows_.empty() && !fields_.empty())
            emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, int(fields_.size()) - 1));
    } else {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    if (!rows_.empty())
        emit headerDataChanged(Qt::Vertical, 0, int(rows_.size()) - 1);
    grid_->MoveTo(-1); // show the current record as the view's current row
}

void TDBGridModel::RefreshCurrentRow()
{
    TDataSet* ds = DataSet();
    // No row stands for the current record, as in an empty grid, so there is nothing to patch and
    // the whole window is read.
    if (!ds || size_t(currentRow_) >= rows_.size()) {
        Reload();
        return;
    }
    auto& row = rows_[size_t(currentRow_)];
    row.resize(size_t(ds->FieldCount()));
    // Only the columns shown: a field nobody shows stays unread.
    for (TField* f : fields_)
        if (f && f->DataSet() == ds)
            row[size_t(f->Index())] = ds->FieldValue(f->Index());
    if (!fields_.empty())
        emit dataChanged(index(currentRow_, 0), index(currentRow_, int(fields_.size()) - 1));
    RefreshIndicator();
}

void TDBGridModel::RefreshIndicator()
{
    if (size_t(currentRow_) < rows_.size())
        emit headerDataChanged(Qt::Vertical, currentRow_, currentRow_);
}

// --- TDBGrid ---------------------------------------------------------------------------------

TDBGrid::TDBGrid(TComponent* AOwner)
    : TWinControl(AOwner), columns_(std::make_unique<TCollection>([](TCollection* c) { return new TColumn(c); })),
      link_(std::make_unique<TGridDataLink>(this)), model_(std::make_unique<TDBGridModel>(this)),
      view_(new QTableView(this))
{
    SetTabStop(true);
    SetColor(clWindow);
    view_->setModel(model_.get());
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The model holds just the rows that fit, so a scroll bar of the view's own would describe the
    // window, not the data.
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setFixedWidth(12);
    view_->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    setFocusProxy(view_);
    columns_->OnChange = [this](TObject*) { LayoutChanged(); };
    // setModel has created the selection model used here, so this must come after it. MoveTo(-1)
    // sets the current cell on CurrentRow itself; the row comparison keeps that from moving the
    // dataset again.
    QObject::connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                     [this](const QModelIndex& current, const QModelIndex&) {
                         if (current.isValid() && current.row() != model_->CurrentRow())
                             GuardEventEntry(this, [&] { MoveTo(current.row()); });
                     });
    QObject::connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // ApplyColumnWidths resizes sections too. Without the flag its default widths would be
        // stored in the columns as if the user had dragged them, and each SetWidth would start
        // another layout.
        if (applyingWidths_ || section >= columns_->Count())
            return;
        if (auto* column = qobject_cast<TColumn*>(columns_->Item(section))) {
            applyingWidths_ = true;
            column->SetWidth(size);
            applyingWidths_ = false;
        }
    });
    ApplyOptions();
    FontChanged();
    SetBounds(0, 0, 320, 120);
}

TDBGrid::~TDBGrid()
{
    Destroying();
    // The source is let go while the model and view still exist, because the link's notices reach
    // into both.
    link_->SetDataSource(nullptr);
    // The view is a child widget, deleted by the base class after the members, model_ among them,
    // are gone; it must not keep a pointer to the model.
    view_->setModel(nullptr);
}

TDataSource* TDBGrid::DataSource() const
{
    return link_->DataSource();
}

void TDBGrid::SetDataSource(TDataSource* value)
{
    link_->SetDataSource(value);
    if (value)
        value->FreeNotification(this);
    LayoutChanged();
}

void TDBGrid::Notification(TComponent* AComponent, TOperation Operation)
{
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && link_ && AComponent == static_cast<TComponent*>(link_->DataSource()))
        link_->SetDataSource(nullptr);
}

void TDBGrid::SetOptions(TDBGridOptions value)
{
    if (options_ == value)
        return;
    options_ = value;
    ApplyOptions();
}

void TDBGrid::ApplyOptions()
{
    view_->horizontalHeader()->setVisible(options_.Contains(dgTitles));
    view_->verticalHeader()->setVisible(options_.Contains(dgIndicator));
    // QTableView has one switch for all its lines, so either option brings both directions.
    view_->setShowGrid(options_.Contains(dgColLines) || options_.Contains(dgRowLines));
    view_->setEditTriggers(options_.Contains(dgEditing)
                               ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                               : QAbstractItemView::NoEditTriggers);
    view_->horizontalHeader()->setSectionResizeMode(options_.Contains(dgColumnResize) ? QHeaderView::Interactive
                                                                                      : QHeaderView::Fixed);
    view_->setTabKeyNavigation(options_.Contains(dgTabs));
    view_->setSelectionBehavior(options_.Contains(dgRowSelect) ? QAbstractItemView::SelectRows
                                                               : QAbstractItemView::SelectItems);
    model_->Reload();
}

// Without columns, the dataset's fields in their order. With columns, the visible ones in
// collection order, with null for a name the dataset lacks or while no dataset is active, so that
// a column keeps its place.
std::vector<TField*> TDBGrid::VisibleFields() const
{
    std::vector<TField*> fields;
    TDataSet* ds = link_->Active() ? link_->DataSet() : nullptr;
    if (columns_->Count() == 0) {
        for (int i = 0; ds && i < ds->FieldCount(); ++i)
            fields.push_back(ds->Fields(i));
        return fields;
    }
    for (int i = 0; i < columns_->Count(); ++i) {
        auto* column = qobject_cast<TColumn*>(columns_->Item(i));
        if (column && column->Visible())
            fields.push_back(ds ? ds->FindField(column->FieldName()) : nullptr);
    }
    return fields;
}

int TDBGrid::CurrentRow() const
{
    return model_->CurrentRow();
}

// Counts whole rows: a view 120 high with a frame of 1, titles of 22 and rows of 19 leaves 96,
// which is 5 rows. The lower limit gives the cursor a row in the smallest view; the upper one
// bounds the reads.
int TDBGrid::VisibleRowCount() const
{
    const int rowHeight = std::max(1, view_->verticalHeader()->defaultSectionSize());
    int height = view_->height() - 2 * view_->frameWidth();
    if (view_->horizontalHeader()->isVisibleTo(view_))
        height -= view_->horizontalHeader()->sizeHint().height();
    if (view_->horizontalScrollBar()->isVisibleTo(view_))
        height -= view_->horizontalScrollBar()->sizeHint().height();
    return std::clamp(height / rowHeight, 1, 1000);
}

void TDBGrid::Loaded()
{
    TWinControl::Loaded();
    LayoutChanged();
}

void TDBGrid::LayoutChanged()
{
    if (IsLoading())
        return;
    // Widths are set by section, so the new fields must be in the model first; the rows come last
    // since they are read for those fields.
    model_->ResetLayout();
    ApplyColumnWidths();
    model_->Reload();
}

void TDBGrid::ApplyColumnWidths()
{
    applyingWidths_ = true;
    int section = 0;
    for (int i = 0; i < columns_->Count(); ++i) {
        auto* column = qobject_cast<TColumn*>(columns_->Item(i));
        // A hidden column takes no section: with the second of three columns hidden, the third
        // gets section 1.
        if (!column || !column->Visible())
            continue;
        if (section < model_->columnCount())
            view_->setColumnWidth(section, column->Width() > 0 ? column->Width() : TColumn::DefaultWidth);
        ++section;
    }
    for (; section < model_->columnCount(); ++section)
        view_->setColumnWidth(section, TColumn::DefaultWidth);
    applyingWidths_ = false;
}

// row -1: put the view's current cell on the current record's row.
void TDBGrid::MoveTo(int row)
{
    if (row >= 0 && link_->Active() && row != model_->CurrentRow()) {
        link_->DataSet()->MoveBy(row - model_->CurrentRow());
        return; // the scroll notice reloads and comes back here with -1
    }
    if (model_->rowCount() == 0)
        return;
    // The cell stays in its column, or in the last one when the layout has become narrower. With
    // no columns the index is invalid and the view is left alone.
    const int column = std::max(0, view_->currentIndex().column());
    const QModelIndex target = model_->index(model_->CurrentRow(), std::min(column, std::max(0, model_->columnCount() - 1)));
    if (target.isValid() && view_->currentIndex() != target)
        view_->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
}

void TDBGrid::DeleteCurrent()
{
    TDataSet* ds = link_->Active() ? link_->DataSet() : nullptr;
    // Checked before the question, so the user is not asked about a record that cannot be deleted.
    if (!ds || ds->IsEmpty() || !ds->CanModify() || readOnly_)
        return;
    if (options_.Contains(dgConfirmDelete) && !ConfirmDeletion()(window(), QStringLiteral("Delete record?")))
        return;
    ds->Delete();
}

bool TDBGrid::eventFilter(QObject* watched, QEvent* event)
{
    bool handled = false;
    GuardEventEntry(this, [&] {
        TDataSet* ds = link_->Active() ? link_->DataSet() : nullptr;
        if (!ds)
            return;
        if (event->type() == QEvent::Wheel && watched == view_->viewport()) {
            // Parts of a notch add up, in either direction; each whole notch moves one record.
            wheelDelta_ += static_cast<QWheelEvent*>(event)->angleDelta().y();
            // A notch is 120 units. Three steps of 50 make 150: one notch, with 30 kept for the
            // next event. Division rounds toward zero, so -150 gives -1 and keeps -30. Positive
            // means wheel up, toward earlier records, hence the minus below.
            const int64_t notches = wheelDelta_ / 120;
            wheelDelta_ -= notches * 120;
            if (notches != 0)
                ds->MoveBy(static_cast<int>(std::clamp<int64_t>(-notches, INT_MIN, INT_MAX)));
            handled = true;
            return;
        }
        if (event->type() != QEvent::KeyPress || watched != view_ || view_->indexWidget(view_->currentIndex()) || view_->findChild<QLineEdit*>())
            return;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        // Keys move the dataset, not the view's cell, so they can pass the edge of the rows held.
        // A key counts as handled unless its case gives it back: Home, End and Delete without
        // Ctrl, and Escape with no edit to cancel.
        handled = true;
        switch (key->key()) {
        case Qt::Key_Up: ds->Prior(); break;
        case Qt::Key_Down: ds->Next(); break;
        case Qt::Key_PageUp: ds->MoveBy(-VisibleRowCount()); break;
        case Qt::Key_PageDown: ds->MoveBy(VisibleRowCount()); break;
        case Qt::Key_Home: if (ctrl) ds->First(); else handled = false; break;
        case Qt::Key_End: if (ctrl) ds->Last(); else handled = false; break;
        case Qt::Key_Insert: if (ds->CanModify() && !readOnly_) ds->Insert(); break;
        case Qt::Key_Delete: if (ctrl) DeleteCurrent(); else handled = false; break;
        case Qt::Key_Escape: if (ds->State() == dsEdit || ds->State() == dsInsert) ds->Cancel(); else handled = false; break;
        default: handled = false; break;
        }
    });
    return handled || TWinControl::eventFilter(watched, event);
}

void TDBGrid::resizeEvent(QResizeEvent* e)
{
    TWinControl::resizeEvent(e);
    view_->setGeometry(0, 0, Width(), Height());
    if (!IsLoading())
        model_->Reload();
}

void TDBGrid::FontChanged()
{
    TWinControl::FontChanged();
    view_->setFont(Font()->Handle());
    view_->horizontalHeader()->setFont(Font()->Handle());
    const int rowHeight = QFontMetrics(Font()->Handle()).height() + 4;
    // The row height follows the font, a height of 15 giving 19. The minimum is lowered first so
    // that it cannot hold the rows of a small font higher.
    view_->verticalHeader()->setMinimumSectionSize(1);
    view_->verticalHeader()->setDefaultSectionSize(rowHeight);
    if (!IsLoading())
        model_->Reload();
}

void TDBGrid::ColorChanged()
{
    TWinControl::ColorChanged();
    QPalette palette = view_->palette();
    // Item views paint their background with the Base colour; the palette's other colours stay as
    // they were.
    palette.setColor(QPalette::Base, ToQColor(Color()));
    view_->setPalette(palette);
}

} // namespace qu
