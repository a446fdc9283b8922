#pragma once
// A data grid over a data source: a Qt table view whose model shows the records around the
// current one, read from the dataset as they come into view (never the whole table). The
// current record is the highlighted row; moving in the grid moves the dataset, and edits go
// through the dataset's fields.
#include "platform/components/Collections.h"
#include "platform/components/Controls.h"
#include "platform/graphics/Font.h"
#include "platform/data/DB.h"
#include "platform/rtl/Sets.h"
#include <QAbstractTableModel>
#include <functional>
#include <memory>

class QTableView;

namespace qu {

class TDBGrid;

// One grid column: the field it shows, its width and title.
class TColumn : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
    explicit TColumn(TCollection* columns);

    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& value);
    // Pixels; 0 or less takes the default width.
    int Width() const { return width_; }
    void SetWidth(int value);
    // Empty: the field name.
    const QString& Title() const { return title_; }
    void SetTitle(const QString& value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);

    static constexpr int DefaultWidth = 64;

private:
    void Changed();
    TCollection* columns_;
    QString fieldName_;
    QString title_;
    int width_ = DefaultWidth;
    bool visible_ = true;
};

// Asks the user to confirm a deletion; replaceable so that tests can answer.
using TConfirmFunction = std::function<bool(QWidget* parent, const QString& question)>;
TConfirmFunction& ConfirmDeletion();

class TDBGridModel;
class TGridDataLink;

class TDBGrid : public TWinControl {
    Q_OBJECT
public:
    enum TDBGridOption {
        dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines,
        dgTabs, dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect
    };
    Q_ENUM(TDBGridOption)
    using TDBGridOptions = TSet<TDBGridOption>;

private:
    Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(qu::TDBGrid::TDBGridOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(qu::TCollection* Columns READ Columns)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(qu::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
    static constexpr TDBGridOptions DefaultOptions()
    {
        return {dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgConfirmDelete,
                dgCancelOnExit};
    }

    explicit TDBGrid(TComponent* AOwner = nullptr);
    ~TDBGrid() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* value);
    TDBGridOptions Options() const { return options_; }
    void SetOptions(TDBGridOptions value);
    TCollection* Columns() const { return columns_.get(); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }

    // The fields the grid shows, in column order (null for a column whose field is missing).
    std::vector<TField*> VisibleFields() const;
    // Row of the current record among the rows shown.
    int CurrentRow() const;
    int VisibleRowCount() const;
    QTableView* View() const { return view_; }
    TDBGridModel* Model() const { return model_.get(); }

    void Loaded() override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void FontChanged() override;
    void ColorChanged() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TGridDataLink;
    friend class TDBGridModel;
    void LayoutChanged();
    void ApplyOptions();
    void ApplyColumnWidths();
    void DeleteCurrent();
    void MoveTo(int row);

    std::unique_ptr<TCollection> columns_;
    std::unique_ptr<TGridDataLink> link_;
    std::unique_ptr<TDBGridModel> model_;
    QTableView* view_;
    TDBGridOptions options_ = DefaultOptions();
    bool readOnly_ = false;
    bool applyingWidths_ = false;
    // Wheel movement not yet making a whole notch (fine wheels and touchpads send parts of one).
    int64_t wheelDelta_ = 0;
};

// The rows around the current record: as many as the view shows, read with PeekRecords.
class TDBGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDBGridModel(TDBGrid* grid);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Reads the rows again; the current record stays on its row unless the rows before it
    // ran out, or distance moved it off the view.
    void Reload(int scrolled = 0);
    // Takes the current row from the record in hand: a field change or a re-read touches only it.
    void RefreshCurrentRow();
    // The indicator shows the dataset's state; entering or leaving edit moves no row.
    void RefreshIndicator();
    void ResetLayout();
    int CurrentRow() const { return currentRow_; }

private:
    TDataSet* DataSet() const;
    QString Text(TField* field, const QVariant& value) const;

    TDBGrid* grid_;
    std::vector<std::vector<QVariant>> rows_;
    std::vector<TField*> fields_;
    int currentRow_ = 0;
};

} // namespace qu

Q_DECLARE_METATYPE(qu::TDBGrid::TDBGridOptions)
