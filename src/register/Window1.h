// The main window: one ledger, its register list, the entry row under it and the
// commands of its menus. One class, its methods in this folder by what they handle:
//   src/register/Window1.cpp          construction, controls, layout, window events
//   src/register/Window1Register.cpp  FillList, FillListRecord, reBalance, comparators, list events
//   src/register/Window1Files.cpp     mSave, mOpen, CreateNewDB, mSaveXML, mOpenXML, PromptForSave, title
//   src/register/Window1Entry.cpp     entry row: buttons, NewRecordPushed, RecordPushed, cell events, completion
//   src/register/Window1Commands.cpp  menu handlers, menu enabling, search, filter, hidden gestures
// The records, their order and balances are the ledger core's (ledger/Ledger.h owns the
// records; ledger/Register.h orders and shows them); these methods read the controls, call
// it and write the controls, and the register's rows and completion's index follow the
// ledger's announcements. Dialogs see the window as a LedgerWindow.
#pragma once

#include "dialogs/LedgerWindow.h"
#include "model/cRecord.h"
#include "platform/Date.h"

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTimer;
class QMenu;
class QAction;
class QPainter;

namespace platform {
struct FileFilter;
class Listbox;
class MenuBar;
} // namespace platform
namespace SQLite {
class Database;
}
namespace entry {
class CompletionIndex;
class LedgerCompletion;
} // namespace entry
namespace ledger {
class Ledger;
class RegisterView;
} // namespace ledger
class RegisterRows;

class Window1 : public QMainWindow, public LedgerWindow {
    Q_OBJECT
    // First, as myRecords refers to it: it outlives everything that follows it.
    std::unique_ptr<ledger::Ledger> ledger_;

public:
    explicit Window1(QWidget* parent = nullptr);
    ~Window1() override;

    // The first main window's implicit instance: the open one, or a new one.
    static Window1* Instance();

    // ---- Properties
    // The ledger's records in register order, index == position after FillList; read-only
    // here, changed through Ledger().
    const ledger::Ledger& myRecords;
    int tRow = 0;
    int tColumn = 0;
    std::optional<platform::Date> startDate;
    std::optional<platform::Date> endDate;
    bool isEdit = false;
    cRecordPtr editedRecord; // the record Edit Record opened; the commit writes to it
    bool newRecordIsTouched = false;
    int ledgerClickColumn = 0;
    bool isDirty = false;
    QString myFile; // empty: none
    bool didBackKey = false;
    std::optional<platform::Date> lastEnteredDate;
    bool newRecordMemoIsTouched = false;
    std::shared_ptr<SQLite::Database> DB;
    QString LastSearch;
    bool isRecursive = false;

    // ---- Controls
    platform::Listbox* Listbox1() const { return listbox1_; }
    QPushButton* btnNewRecord() const { return btnNewRecord_; }
    QLabel* lblBalanceToday() const { return lblBalanceToday_; }
    QLabel* Label1() const { return label1_; }
    QPushButton* btnDeleteRecord() const { return btnDeleteRecord_; }
    QTimer* Timer1() const { return timer1_; }
    QPushButton* btnEditRecord() const { return btnEditRecord_; }
    QPushButton* btnCancel() const { return btnCancel_; }
    QPushButton* btnRecord() const { return btnRecord_; }
    platform::Listbox* lbNewRecord() const override { return lbNewRecord_; }
    QPushButton* PushButton1() const { return pushButton1_; }
    QPushButton* PushButton2() const { return pushButton2_; }
    QLabel* lblFiltered() const { return lblFiltered_; }

    // ---- Control event handlers
    void Listbox1_Open();
    bool Listbox1_CellBackgroundPaint(QPainter& g, const QRect& rect, int row, int column);
    bool Listbox1_CellClick(int row, int column, int x, int y);
    void Listbox1_Change();
    void Listbox1_DoubleClick();
    bool Listbox1_HeaderPressed(int column);
    bool Listbox1_SortColumn(int column);
    void btnNewRecord_Action();
    bool lblBalanceToday_MouseDown(int x, int y);
    void lblBalanceToday_MouseUp(int x, int y, Qt::KeyboardModifiers modifiers);
    bool Label1_MouseDown(int x, int y); // reads the keyboard's modifiers now
    bool Label1_MouseDown(int x, int y, Qt::KeyboardModifiers modifiers);
    void Label1_MouseUp(int x, int y, Qt::KeyboardModifiers modifiers);
    void btnDeleteRecord_Action();
    void Timer1_Action();
    void btnEditRecord_Action();
    void btnCancel_Action();
    void btnRecord_Action();
    bool lbNewRecord_CellKeyDown(int row, int column, const QString& key);
    bool lbNewRecord_CellClick(int row, int column, int x, int y);
    void lbNewRecord_CellAction(int row, int column);
    void lbNewRecord_CellTextChange(int row, int column);
    bool lbNewRecord_ConstructContextualMenu(QMenu* base, int x, int y);
    bool lbNewRecord_ContextualMenuAction(QAction* chosen);
    void PushButton1_Action();
    void PushButton2_Action();

    // ---- Menus: the item of a name in the bar set on this window, or null.
    QAction* MenuItem(const QString& name) const;
    platform::MenuBar* CurrentMenuBar() const { return menuBar_; }
    QAction* mnuSearchAgain() const { return MenuItem(QStringLiteral("mnuSearchAgain")); }
    void AddMenuHandlers();
    void Event_Open();
    bool Event_CancelClose(); // true: the close is stopped
    void Event_EnableMenuItems();

    // ---- Menu handlers
    bool _mnuImportQIF_Action();
    bool _mnuSave_Action();
    bool _mnuOpenFile_Action();
    bool _mnuCategoryDetailReport_Action();
    bool _mnuAbout_Action();
    bool _mnuPrefs_Action();
    bool _mnuSaveAs_Action();
    bool _mnuSearch_Action();
    bool _mnuOpenXML_Action();
    bool _mnuSaveAsXML_Action();
    bool _mnuSearchAgain_Action();
    bool _mnuImportCSV_Action();
    bool _mnuPayeeToCat_Action();
    bool _mnuFilterbyDate_Action();
    bool _mnuCategoryExpenseByMonth_Action();
    bool _mnuFilterShowAll_Action();
    bool _mnuCategoryExpenseReport_Action();

    // ---- What a dialog uses (LedgerWindow)
    const std::vector<cRecordPtr>& Records() const override;
    ledger::Ledger& Ledger() override;
    void MarkChanged() override { isDirty = true; }
    void SetDateRange(const platform::Date& start, const platform::Date& end) override
    {
        startDate = start;
        endDate = end;
    }
    std::optional<platform::Date> StartDate() const override { return startDate; }
    std::optional<platform::Date> EndDate() const override { return endDate; }
    platform::Listbox* RegisterList() override { return Listbox1(); }
    std::function<void()> KeepRegisterView() override;

    // ---- Working methods
    void FillList(bool sort) override;
    double FillListRecord(const cRecordPtr& rec, platform::Listbox* list) override;
    void reBalance(int fromRow, int toRow);
    static int CompareCategory(cRecord& a, cRecord& b);
    static int CompareDate(cRecord& a, cRecord& b);
    static int CompareCatDate(cRecord& a, cRecord& b);
    void ShowNewRecord();
    void LoadCategories();
    static int CompareDateIndex(cRecord& a, cRecord& b);
    bool mSave(bool saveAs); // true: nothing was written
    void UpdateTitleBar(const QString& file);
    bool PromptForSave(); // true: stop the pending close or open
    // The entry row is open and its cells differ from what New Record or Edit Record put
    // in: typing that closing the window would lose.
    bool EntryRowChanged() const;
    void mOpen(const QString& file);
    void CreateNewDB(const QString& file);
    bool mSaveXML(bool saveAs);
    void mOpenXML(const QString& file);
    // A file the user or the system hands over: a rescue file with mOpenXML, anything
    // else with mOpen.
    void OpenDocument(const QString& file);
    void doSearch();
    void NewRecordPushed(bool noEdit) override;
    void RecordPushed() override;
    bool IsEditingRecord() const override { return isEdit; }
    void BeginImport() override;
    void RecordImported(std::vector<cRecordPtr> records) override;
    void EndImport(bool keep) override;
    static int CompareDateCat(cRecord& a, cRecord& b);
    // The two expense reports, each from its date-range dialog to the register refilled.
    void CategoryExpenseReport();
    void CategoryExpenseByMonthReport();

    // The register limited to the records from startDate to endDate (both included),
    // with whole-ledger balances; the second half of "Filter by Date".
    void ShowDateRange();
    // The date range's rows again after the ledger changed, and the balance beside
    // "Balance Today:"; the ledger is put back in register order first when resort.
    void ShowDateRangeAgain(bool resort);
    // The date filter is on: from "Filter by Date" until "Filter - Show All", while the
    // "Filtered" label shows.
    bool IsFiltered() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void Layout();
    void PlaceControls(int width, int height);

    // One register row for rec at the end of list; the Balance cell is written only when
    // balance is given.
    void WriteRow(const cRecordPtr& rec, platform::Listbox* list, const double* balance);
    void MsgBoxFillListRecord(platform::Listbox* list);
    // "Balance Today:" shows the balance after the last record dated today or earlier.
    void ShowBalanceToday();
    void InstallMenuBar(platform::MenuBar* bar);
    // Completion's index of myRecords (entry row); null when the scan answers.
    const entry::CompletionIndex* CompletionIndexNow();
    // Shows records just read from a file: the register filled, its last row selected, nothing unsaved.
    void ShowOpenedLedger(std::vector<cRecordPtr> records);
    // Offers to save unsaved changes, then hands the file the user picks among filter to open.
    void OpenChosenFile(const platform::FileFilter& filter, void (Window1::*open)(const QString&));

    platform::Listbox* listbox1_ = nullptr;
    QPushButton* btnNewRecord_ = nullptr;
    QLabel* lblBalanceToday_ = nullptr;
    QLabel* label1_ = nullptr;
    QPushButton* btnDeleteRecord_ = nullptr;
    QTimer* timer1_ = nullptr;
    QPushButton* btnEditRecord_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    QPushButton* btnRecord_ = nullptr;
    platform::Listbox* lbNewRecord_ = nullptr;
    QPushButton* pushButton1_ = nullptr;
    QPushButton* pushButton2_ = nullptr;
    QLabel* lblFiltered_ = nullptr;
    platform::MenuBar* menuBar_ = nullptr;
    bool label1PressTaken_ = false;
    // What the register shows and whether it is filtered; the "Filtered" label follows it.
    std::unique_ptr<ledger::RegisterView> shown_;
    // An import under way (BeginImport to EndImport): where its records start in
    // myRecords, the state a taken-back import restores, and its last record.
    struct ImportBatch {
        std::size_t firstRecord = 0;
        bool wasDirty = false;
        std::optional<platform::Date> lastEnteredDate;
        cRecordPtr last;
        bool resort = false; // a record went before the ledger's last day
        bool imported = false; // records came by RecordImported, not through the entry row
    };
    std::optional<ImportBatch> import_;
    // The entry row's cells as New Record or Edit Record opened it (EntryRowChanged).
    std::vector<QString> entryOpenedWith_;
    void NoteEntryOpened();
    // What the register list's rows show: their records and balances.
    std::unique_ptr<RegisterRows> rows_;
    // Completion's index of the entry row's texts (entry/CompletionIndex.h), following the ledger.
    std::unique_ptr<entry::LedgerCompletion> completion_;
};
