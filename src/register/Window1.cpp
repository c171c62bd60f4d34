// The main window: construction, controls, layout on resize, and the window's own events.
#include "register/Window1.h"

#include "entry/LedgerCompletion.h"
#include "ledger/Ledger.h"
#include "ledger/Register.h"
#include "platform/widgets/Listbox.h"
#include "platform/widgets/MenuBar.h"
#include "register/MainMenuBar.h"
#include "register/RegisterRows.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>

namespace {

// The content area the controls were laid out for.
constexpr int kDesignWidth = 1176;
// This is the content area only; the menu bar's height is added on top of it when the window is
// sized.
constexpr int kDesignHeight = 676;

// Eight shares adding to 100%, given to both lists.
const QString kColumnWidths = QStringLiteral("8%,8%,15%,15%,24%,10%,10%,10%");

QPointer<Window1>& implicitInstance()
{
    // A QPointer turns null when its window is destroyed. After the window closes, Instance
    // therefore builds a new one.
    static QPointer<Window1> instance;
    return instance;
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Without this a focused button would become the default and take Return. keyPressEvent
    // decides what Return presses.
    b->setAutoDefault(false);
    return b;
}

QLabel* makeLabel(QWidget* parent, const char* name, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    // The label's text is shown literally, never as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setWordWrap(false);
    return l;
}

void setupList(platform::Listbox* list, bool header)
{
    list->SetColumnCount(ledger::kColumns);
    list->SetColumnWidths(kColumnWidths);
    list->SetDefaultRowHeight(20);
    list->SetHasHeading(header);
    // Both lists select one whole row at a time. With no horizontal scroll bar the percentage
    // columns must fit the width.
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setShowGrid(true);
}

} // namespace

// Members start in declaration order. ledger_ comes first, so myRecords, rows_ and completion_ can
// bind to *ledger_.
Window1::Window1(QWidget* parent)
    : QMainWindow(parent)
    , ledger_(std::make_unique<ledger::Ledger>())
    , myRecords(*ledger_)
    , shown_(std::make_unique<ledger::RegisterView>())
    , rows_(std::make_unique<RegisterRows>(*ledger_))
    , completion_(std::make_unique<entry::LedgerCompletion>(*ledger_))
{
    setObjectName(QStringLiteral("Window1"));
    // Layout must come before CreateControls, which reads the menu bar's size hint to size the
    // window. Event_Open runs once every control exists.
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Open();
    show();
}

Window1::~Window1()
{
    // The register's rows go with this window's members, before the list they feed.
    listbox1_->SetRowSource(nullptr);
}

const std::vector<cRecordPtr>& Window1::Records() const { return ledger_->Records(); }

ledger::Ledger& Window1::Ledger() { return *ledger_; }

bool Window1::IsFiltered() const { return shown_->IsFiltered(); }

Window1* Window1::Instance()
{
    QPointer<Window1>& w = implicitInstance();
    // After a close the pointer is null, so this makes and shows a new window.
    if (!w)
        w = new Window1();
    return w;
}

void Window1::Layout()
{
    // The bar is built from the shared main description.
    menuBar_ = new platform::MenuBar(MainMenuBar(), this);
    setMenuBar(menuBar_);
    setWindowTitle(QStringLiteral("Corvale"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
}

void Window1::CreateControls()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    setCentralWidget(content);
    // The content widget's resizes reach eventFilter, which lays the controls out again.
    content->installEventFilter(this);

    listbox1_ = new platform::Listbox(content);
    listbox1_->setObjectName(QStringLiteral("Listbox1"));
    setupList(listbox1_, true);
    // The list only reads from rows_. The destructor unhooks it before rows_ is freed.
    listbox1_->SetRowSource(rows_.get());
    listbox1_->SetColumnsResizable(false);
    listbox1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Listbox1_Open runs before the event handlers are attached, so no handler sees its changes.
    Listbox1_Open();
    listbox1_->CellBackgroundPaint = [this](QPainter& g, const QRect& r, int row, int column) {
        return Listbox1_CellBackgroundPaint(g, r, row, column);
    };
    listbox1_->CellClick = [this](int row, int column, int x, int y) { return Listbox1_CellClick(row, column, x, y); };
    listbox1_->Change = [this] { Listbox1_Change(); };
    listbox1_->DoubleClick = [this] { Listbox1_DoubleClick(); };
    listbox1_->HeaderPressed = [this](int column) { return Listbox1_HeaderPressed(column); };
    listbox1_->SortColumn = [this](int column) { return Listbox1_SortColumn(column); };

    btnNewRecord_ = makeButton(content, "btnNewRecord", "New Record");
    // Both New Record and Record are marked default. keyPressEvent picks whichever is enabled.
    btnNewRecord_->setDefault(true);
    connect(btnNewRecord_, &QPushButton::clicked, this, [this] { btnNewRecord_Action(); });

    lblBalanceToday_ = makeLabel(content, "lblBalanceToday", "$");
    lblBalanceToday_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Mouse presses on the balance label and its caption go through eventFilter to their MouseDown
    // and MouseUp handlers.
    lblBalanceToday_->installEventFilter(this);

    label1_ = makeLabel(content, "Label1", "Balance Today:");
    label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label1_->installEventFilter(this);

    btnDeleteRecord_ = makeButton(content, "btnDeleteRecord", "Delete Record");
    btnDeleteRecord_->setEnabled(false);
    connect(btnDeleteRecord_, &QPushButton::clicked, this, [this] { btnDeleteRecord_Action(); });

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setSingleShot(true);
    // As a single-shot 1 ms timer, each start runs Timer1_Action once, just after the current
    // event finishes.
    timer1_->setInterval(1);
    connect(timer1_, &QTimer::timeout, this, [this] { Timer1_Action(); });

    btnEditRecord_ = makeButton(content, "btnEditRecord", "Edit Record");
    btnEditRecord_->setEnabled(false);
    connect(btnEditRecord_, &QPushButton::clicked, this, [this] { btnEditRecord_Action(); });

    btnCancel_ = makeButton(content, "btnCancel", "Cancel");
    btnCancel_->setEnabled(false);
    connect(btnCancel_, &QPushButton::clicked, this, [this] { btnCancel_Action(); });

    btnRecord_ = makeButton(content, "btnRecord", "Record");
    btnRecord_->setEnabled(false);
    btnRecord_->setDefault(true);
    connect(btnRecord_, &QPushButton::clicked, this, [this] { btnRecord_Action(); });

    lbNewRecord_ = new platform::Listbox(content);
    lbNewRecord_->setObjectName(QStringLiteral("lbNewRecord"));
    setupList(lbNewRecord_, false);
    lbNewRecord_->SetColumnsResizable(true);
    lbNewRecord_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbNewRecord_->CellKeyDown = [this](int row, int column, const QString& key) {
        return lbNewRecord_CellKeyDown(row, column, key);
    };
    lbNewRecord_->CellClick = [this](int row, int column, int x, int y) {
        return lbNewRecord_CellClick(row, column, x, y);
    };
    lbNewRecord_->CellAction = [this](int row, int column) { lbNewRecord_CellAction(row, column); };
    lbNewRecord_->CellTextChange = [this](int row, int column) { lbNewRecord_CellTextChange(row, column); };
    lbNewRecord_->ConstructContextualMenu = [this](QMenu* base, int x, int y) {
        return lbNewRecord_ConstructContextualMenu(base, x, y);
    };
    lbNewRecord_->ContextualMenuAction = [this](QAction* chosen) { return lbNewRecord_ContextualMenuAction(chosen); };

    pushButton1_ = makeButton(content, "PushButton1", "CC");
    // The CC and CH buttons are created hidden. They keep a place in the layout and in the tab
    // order.
    pushButton1_->hide();
    connect(pushButton1_, &QPushButton::clicked, this, [this] { PushButton1_Action(); });

    pushButton2_ = makeButton(content, "PushButton2", "CH");
    pushButton2_->hide();
    connect(pushButton2_, &QPushButton::clicked, this, [this] { PushButton2_Action(); });

    lblFiltered_ = makeLabel(content, "lblFiltered", "Filtered");
    QPalette red = lblFiltered_->palette();
    // The "Filtered" label is red and hidden until a filter is on.
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    lblFiltered_->setPalette(red);
    lblFiltered_->hide();

    // The tab order goes from the register through the entry row to the buttons from left to
    // right.
    setTabOrder(listbox1_, lbNewRecord_);
    setTabOrder(lbNewRecord_, btnNewRecord_);
    setTabOrder(btnNewRecord_, btnEditRecord_);
    setTabOrder(btnEditRecord_, btnDeleteRecord_);
    setTabOrder(btnDeleteRecord_, btnCancel_);
    setTabOrder(btnCancel_, btnRecord_);
    setTabOrder(btnRecord_, pushButton1_);
    setTabOrder(pushButton1_, pushButton2_);

    // The content area is the designed size; the menu bar comes on top of it here.
    resize(kDesignWidth, kDesignHeight + menuBar_->sizeHint().height());
    content->resize(kDesignWidth, kDesignHeight);
    // The first layout is for the design size. Later sizes come through eventFilter.
    PlaceControls(kDesignWidth, kDesignHeight);
}

void Window1::PlaceControls(int width, int height)
{
    // Controls keep their design offsets and move or stretch by the difference. For example, with
    // content at 1276×776, dw = dh = 100, so the register becomes 1236×681 and the buttons move
    // down to y = 734.
    const int dw = width - kDesignWidth;
    const int dh = height - kDesignHeight;
    auto place = [](QWidget* w, int left, int top, int wd, int ht) {
        // A window smaller than the design would make the register's width or height negative.
        // They are clamped to 0.
        w->setGeometry(left, top, std::max(0, wd), std::max(0, ht));
    };
    // Left, top, right and bottom edges followed:
    place(listbox1_, 20, 20, 1136 + dw, 581 + dh);
    // Left and bottom:
    place(btnNewRecord_, 20, 634 + dh, 121, 22);
    place(btnDeleteRecord_, 286, 634 + dh, 121, 22);
    place(btnEditRecord_, 153, 634 + dh, 121, 22);
    place(btnCancel_, 419, 634 + dh, 121, 22);
    place(btnRecord_, 552, 634 + dh, 121, 22);
    // The CC and CH buttons sit 11 pixels lower than the other buttons.
    place(pushButton1_, 783, 645 + dh, 80, 22);
    place(pushButton2_, 875, 645 + dh, 80, 22);
    place(lblFiltered_, 693, 637 + dh, 100, 20);
    // Right and bottom:
    place(lblBalanceToday_, 1038 + dw, 635 + dh, 118, 20);
    place(label1_, 926 + dw, 637 + dh, 112, 17);
    // Left, right and bottom:
    place(lbNewRecord_, 20, 600 + dh, 1119 + dw, 22);
}

// Layout follows the content widget's own resize, which leaves out the menu bar, so this only
// forwards the event.
void Window1::resizeEvent(QResizeEvent* event) { QMainWindow::resizeEvent(event); }

bool Window1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        const QSize s = static_cast<QResizeEvent*>(event)->size();
        PlaceControls(s.width(), s.height());
        // Returning false lets the content widget still handle its own resize.
        return false;
    }
    if (watched == lblBalanceToday_ || watched == label1_) {
        const bool press = event->type() == QEvent::MouseButtonPress;
        const bool release = event->type() == QEvent::MouseButtonRelease;
        if (press || release) {
            auto* me = static_cast<QMouseEvent*>(event);
            // The position is in the label's own coordinates, as the handlers receive it.
            const QPoint p = me->position().toPoint();
            const Qt::KeyboardModifiers mods = me->modifiers();
            if (watched == lblBalanceToday_) {
                if (press)
                    return lblBalanceToday_MouseDown(p.x(), p.y());
                lblBalanceToday_MouseUp(p.x(), p.y(), mods);
                return true;
            }
            if (press) {
                // Label1's release is handled only if its press was taken. The flag is cleared so
                // that a later, unrelated release is not taken.
                label1PressTaken_ = Label1_MouseDown(p.x(), p.y(), mods);
                return label1PressTaken_;
            }
            if (label1PressTaken_) {
                label1PressTaken_ = false;
                Label1_MouseUp(p.x(), p.y(), mods);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Window1::keyPressEvent(QKeyEvent* event)
{
    // Return presses the default button: "New Record" while it is enabled, "Record" while
    // a row is open. Qt's main windows have no default button; a cell editor keeps its
    // own Return and never passes it on. A held Return opens one record, not one per repeat.
    const bool ret = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Shift still counts as plain; Ctrl, Alt and Meta pass the key on to Qt.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (ret && plain) {
        event->accept();
        // Repeats are accepted, so nothing else sees them, and then dropped.
        if (event->isAutoRepeat())
            return;
        // New Record wins when both buttons are enabled.
        if (btnNewRecord_->isEnabled())
            btnNewRecord_->click();
        else if (btnRecord_->isEnabled())
            btnRecord_->click();
        return;
    }
    // Every other key, and Return with Ctrl, Alt or Meta held, gets Qt's usual handling.
    QMainWindow::keyPressEvent(event);
}

void Window1::closeEvent(QCloseEvent* event)
{
    // Event_CancelClose returning true keeps the window open. Ignoring the event stops the close.
    if (Event_CancelClose()) {
        event->ignore();
        return;
    }
    event->accept();
}
