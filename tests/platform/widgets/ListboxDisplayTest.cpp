/*
 * Tests platform::Listbox, a list widget whose rows reach a Qt item model. It covers cell text and
 * alignment, row tags, batched appends, percentage column widths, selection and click callbacks,
 * header sorting, painting, check-box columns, and rows whose text comes from a RowSource. Rows
 * added to the list reach the model in batches. So tests call FlushRows, show the list or run the
 * event loop before reading the model or asking for a cell's rectangle. Callbacks are assignable
 * members. For CellClick, HeaderPressed and SortColumn, a true result stops the list's own
 * handling. Where a ModelCheck watches the model, the test expects no faults at the end.
 */
#include "platform/widgets/Listbox.h"

#include "ModelCheck.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>
#include <set>

using platform::Listbox;
using Align = Listbox::Align;

namespace {

// The eight percentages add up to 100, so the columns together fill the viewport.
const QString kWidths = QStringLiteral("8%,8%,15%,15%,24%,10%,10%,10%");

// An eight-column list like the register, shown at a known size.
std::unique_ptr<Listbox> MakeList(bool heading = true)
{
    auto list = std::make_unique<Listbox>();
    list->SetColumnCount(8);
    list->SetColumnWidths(kWidths);
    list->SetDefaultRowHeight(20);
    list->SetHasHeading(heading);
    // A fixed size and 20-pixel rows make the pixel and click positions below predictable.
    list->resize(1136, 300);
    return list;
}

void AddRows(Listbox& list, const QStringList& firstCells)
{
    for (const QString& text : firstCells)
        list.AddRow(text);
}

QPoint CellCenter(Listbox& list, int row, int column)
{
    // The row must be in the model before visualRect can find it.
    list.FlushRows();
    return list.visualRect(list.model()->index(row, column)).center();
}

} // namespace

TEST(ListboxCells, RowsCellsAlignmentsAndTags)
{
    auto list = MakeList();
    // LastIndex is RowCount minus one, so an empty list gives -1.
    EXPECT_EQ(list->LastIndex(), -1);
    list->AddRow("1/2/2024");
    list->SetCell(list->LastIndex(), 2, "Grocer");
    list->AddRow("1/3/2024");
    EXPECT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->LastIndex(), 1);
    EXPECT_EQ(list->Cell(0, 0), "1/2/2024");
    EXPECT_EQ(list->Cell(0, 2), "Grocer");
    EXPECT_EQ(list->Cell(1, 2), "");
    // Out of range: reads are empty, writes do nothing.
    list->SetCell(5, 0, "x");
    // Column 8 is one past the last of the eight columns.
    list->SetCell(0, 8, "x");
    EXPECT_EQ(list->Cell(5, 0), "");
    EXPECT_EQ(list->Cell(0, -1), "");
    EXPECT_EQ(list->RowCount(), 2);

    // A cell's own alignment wins over its column's; Default falls back to it.
    list->SetColumnAlignment(2, Align::Center);
    list->SetCellAlignment(0, 2, Align::Right);
    EXPECT_EQ(list->CellAlignment(0, 2), Align::Right);
    EXPECT_EQ(list->CellAlignment(1, 2), Align::Default);
    list->FlushRows();
    const auto shown = [&](int r, int c) {
        // The vertical bits are masked off so that only the horizontal alignment is compared. Cell
        // (1,3) has no alignment of its own or from its column, and shows left.
        return list->model()->index(r, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(shown(0, 2), Qt::AlignRight);
    EXPECT_EQ(shown(1, 2), Qt::AlignHCenter);
    EXPECT_EQ(shown(1, 3), Qt::AlignLeft);

    // Tags are per row. A row added later starts with an invalid QVariant rather than inheriting a
    // tag.
    list->SetRowTag(1, 42);
    EXPECT_FALSE(list->RowTag(0).isValid());
    EXPECT_EQ(list->RowTag(1).toInt(), 42);
    list->AddRow("1/4/2024");
    EXPECT_FALSE(list->RowTag(2).isValid());

    // Removing row 0 shifts the rest up, and tag 42 moves with its row to index 0.
    list->RemoveRow(0);
    EXPECT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->Cell(0, 0), "1/3/2024");
    EXPECT_EQ(list->RowTag(0).toInt(), 42);
    EXPECT_EQ(list->LastIndex(), 1);

    list->DeleteAllRows();
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_EQ(list->LastIndex(), -1);
    // The model is emptied as well, not just the list's own rows.
    EXPECT_EQ(list->model()->rowCount(), 0);
}

TEST(ListboxCells, CellTextIsShownAsPlainText)
{
    auto list = MakeList();
    list->AddRow("<b>Payee</b> &amp;");
    list->FlushRows();
    // The model hands back the markup and entity unchanged, so they are shown as characters.
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "<b>Payee</b> &amp;");
}

TEST(ListboxCells, AHugeCellIsShownCutButKeptWhole)
{
    // Megabytes in one cell (another program may write them) would be laid out whole on
    // every paint; the view gets the start of the text, marked as cut.
    auto list = MakeList();
    const QString huge = QString(200000, u'x');
    list->AddRow("1/2/2024");
    list->SetCell(0, 2, huge);
    list->SetCell(0, 3, QString(1024, u'y'));
    list->FlushRows();
    const QString shown = list->model()->index(0, 2).data().toString();
    // The view gets 1024 characters plus the ellipsis. The 1024-character cell beside it is at the
    // limit and is shown whole.
    EXPECT_EQ(shown.size(), 1025);
    EXPECT_TRUE(huge.startsWith(shown.chopped(1)));
    EXPECT_EQ(shown.back(), QChar(0x2026));
    EXPECT_EQ(list->model()->index(0, 3).data().toString(), QString(1024, u'y')); // short enough: as it is
    // Cell still returns all 200000 characters.
    EXPECT_EQ(list->Cell(0, 2), huge);
}

TEST(ListboxCells, AppendedRowsReachTheViewInOneBatch)
{
    auto list = MakeList();
    ModelCheck check(list->model());
    QAbstractItemModel* model = list->model();
    int inserts = 0;
    QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
    // While hidden, 1000 rows of eight cells build up, and showing the list delivers them in a
    // single rowsInserted.
    list->hide();
    for (int i = 0; i < 1000; ++i) {
        list->AddRow(QString::number(i));
        for (int c = 1; c < 8; ++c)
            list->SetCell(list->LastIndex(), c, QStringLiteral("cell"));
    }
    EXPECT_EQ(list->RowCount(), 1000);
    list->show();
    EXPECT_EQ(model->rowCount(), 1000);
    EXPECT_EQ(inserts, 1);
    EXPECT_EQ(model->index(999, 0).data().toString(), "999");

    // Rows added while shown appear once the event loop runs.
    list->AddRow("late");
    // A row added while shown waits for the event loop, then arrives as a second insert.
    QCoreApplication::processEvents();
    EXPECT_EQ(model->rowCount(), 1001);
    EXPECT_EQ(inserts, 2);
    EXPECT_EQ(check.Faults(), QStringList());
}

TEST(ListboxLayout, PercentagesBecomePixelWidthsOfTheListWidth)
{
    auto list = MakeList();
    // With the scroll bar always on, the viewport width excludes it at both sizes.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->show();
    const double percents[] = {8, 8, 15, 15, 24, 10, 10, 10};
    for (int width : {1136, 700}) {
        list->resize(width, 300);
        const int inner = list->viewport()->width();
        int sum = 0;
        for (int c = 0; c < 8; ++c) {
            const int w = list->horizontalHeader()->sectionSize(c);
            EXPECT_NEAR(w, inner * percents[c] / 100.0, 1.0) << "column " << c << " at " << width;
            sum += w;
        }
        // Each column is within a pixel of its share, yet the widths sum exactly to the viewport
        // width, so rounding leftovers are absorbed.
        EXPECT_EQ(sum, inner) << width; // no horizontal overflow, no gap
    }
}

TEST(ListboxLayout, HeadingRowIsOptional)
{
    auto withHeading = MakeList(true);
    auto without = MakeList(false);
    withHeading->SetHeading(0, "Date");
    EXPECT_EQ(withHeading->Heading(0), "Date");
    EXPECT_EQ(withHeading->model()->headerData(0, Qt::Horizontal).toString(), "Date");
    EXPECT_FALSE(withHeading->horizontalHeader()->isHidden());
    EXPECT_TRUE(without->horizontalHeader()->isHidden());
    // The vertical header, which would number the rows, is hidden in both lists.
    EXPECT_TRUE(withHeading->verticalHeader()->isHidden());
}

TEST(ListboxSelection, ChangeIsRaisedWhenTheSelectedRowChanges)
{
    auto list = MakeList();
    AddRows(*list, {"a", "b", "c", "d"});
    int changes = 0;
    list->Change = [&] { ++changes; };

    list->SetListIndex(2);
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(changes, 1);
    // Choosing the selected row again raises no Change.
    list->SetListIndex(2);
    EXPECT_EQ(changes, 1) << "same row again is no change";

    // A row above the selection goes: the same row stays selected, one higher.
    list->RemoveRow(0);
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_EQ(list->Cell(1, 0), "c");
    EXPECT_EQ(changes, 1);

    // Row 1 is now the selected "c". Removing it clears the selection to -1, which raises one
    // Change.
    list->RemoveRow(1);
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(changes, 2);

    list->SetListIndex(0);
    EXPECT_EQ(changes, 3);
    // Clearing every row while one is selected counts as a selection change.
    list->DeleteAllRows();
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(changes, 4);

    AddRows(*list, {"x"});
    list->SetListIndex(0);
    // Selecting row 0 and then clearing the selection raise one Change each, taking the count from
    // 4 to 6.
    list->SetListIndex(-1);
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(changes, 6);
}

TEST(ListboxSelection, CellClickComesBeforeTheSelectionAndCanStopIt)
{
    auto list = MakeList();
    AddRows(*list, {"a", "b", "c"});
    list->show();
    std::vector<std::string> events;
    bool consume = false;
    // x and y are relative to the clicked cell: y stays below the 20-pixel row height.
    list->CellClick = [&](int row, int column, int x, int y) {
        events.push_back("click " + std::to_string(row) + "," + std::to_string(column));
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LT(y, 20);
        return consume;
    };
    list->Change = [&] { events.push_back("change " + std::to_string(list->ListIndex())); };
    int doubles = 0;
    list->DoubleClick = [&] { ++doubles; };

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCenter(*list, 1, 3));
    // CellClick runs before the selection moves, so "click" comes before "change".
    EXPECT_EQ(events, (std::vector<std::string>{"click 1,3", "change 1"}));

    consume = true;
    events.clear();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCenter(*list, 2, 0));
    // A consumed click moves nothing: no Change, and row 1 stays selected.
    EXPECT_EQ(events, (std::vector<std::string>{"click 2,0"}));
    EXPECT_EQ(list->ListIndex(), 1);

    consume = false;
    // Double-clicking calls DoubleClick once.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, CellCenter(*list, 0, 0));
    EXPECT_EQ(doubles, 1);
}

TEST(ListboxSort, HeaderPressDecidesWhetherTheListSorts)
{
    auto list = MakeList();
    ModelCheck check(list->model());
    AddRows(*list, {"b", "C", "a"});
    list->show();
    std::vector<std::string> events;
    bool blockInHeader = true;
    bool blockInSort = false;
    list->HeaderPressed = [&](int column) {
        events.push_back("header " + std::to_string(column));
        return blockInHeader;
    };
    list->SortColumn = [&](int column) {
        events.push_back("sort " + std::to_string(column));
        return blockInSort;
    };
    QHeaderView* header = list->horizontalHeader();
    const auto clickHeading = [&](int column) {
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    const auto firstColumn = [&] {
        QStringList texts;
        for (int r = 0; r < list->RowCount(); ++r)
            texts << list->Cell(r, 0);
        return texts.join(',');
    };

    // HeaderPressed returns true, so SortColumn is never asked and the order stays.
    clickHeading(0);
    EXPECT_EQ(events, (std::vector<std::string>{"header 0"}));
    EXPECT_EQ(firstColumn(), "b,C,a");

    blockInHeader = false;
    blockInSort = true;
    events.clear();
    // Here HeaderPressed lets the press through, but SortColumn returning true still stops the
    // sort.
    clickHeading(0);
    EXPECT_EQ(events, (std::vector<std::string>{"header 0", "sort 0"}));
    EXPECT_EQ(firstColumn(), "b,C,a");

    blockInSort = false;
    list->SetListIndex(0); // "b" stays selected through the sort
    clickHeading(0);
    // Sorting ignores case, and the selection follows "b" from row 0 to row 1.
    EXPECT_EQ(firstColumn(), "a,b,C") << "text order, case ignored";
    EXPECT_EQ(list->ListIndex(), 1);
    clickHeading(0);
    EXPECT_EQ(firstColumn(), "C,b,a") << "a second click reverses";
    EXPECT_TRUE(header->isSortIndicatorShown());

    // Refilled rows stand in the owner's order: no column claims to sort them.
    list->DeleteAllRows();
    AddRows(*list, {"b", "C", "a"});
    // Refilling after DeleteAllRows drops the sort indicator, so the next click sorts ascending
    // again.
    EXPECT_FALSE(header->isSortIndicatorShown());
    clickHeading(0);
    EXPECT_EQ(firstColumn(), "a,b,C") << "the next click starts ascending again";
    EXPECT_EQ(check.Faults(), QStringList());
}

TEST(ListboxPaint, BackgroundPaintIsUnderTheSelectionHighlight)
{
    auto list = MakeList();
    AddRows(*list, {"a", "b", "c"});
    const QColor tint(243, 246, 250);
    std::set<std::pair<int, int>> painted;
    // The rectangle starts at (0,0), so it is in the cell's own coordinates rather than the
    // viewport's.
    list->CellBackgroundPaint = [&](QPainter& g, const QRect& rect, int row, int column) {
        painted.insert({row, column});
        EXPECT_EQ(rect.topLeft(), QPoint(0, 0));
        if (row % 2 == 0)
            g.fillRect(rect, tint);
        return false;
    };
    list->show();
    list->SetListIndex(2);
    const QImage image = list->viewport()->grab().toImage();
    // Three rows of eight columns give 24 painted cells.
    EXPECT_EQ(painted.size(), 24u);
    const auto pixel = [&](int row) {
        const QRect r = list->visualRect(list->model()->index(row, 7));
        // The pixel sits three pixels inside column 7's left edge, at the row's vertical middle.
        return image.pixelColor(r.left() + 3, r.center().y());
    };
    EXPECT_EQ(pixel(0), tint);
    EXPECT_NE(pixel(1), tint);
    EXPECT_NE(pixel(2), tint) << "the selected row shows the highlight, not the tint";
    const QColor highlight = pixel(2);
    EXPECT_TRUE(highlight == list->palette().color(QPalette::Active, QPalette::Highlight)
                || highlight == list->palette().color(QPalette::Inactive, QPalette::Highlight))
        << highlight.name().toStdString();
}

TEST(ListboxChecks, CheckStatesTravelWithTheirRows)
{
    Listbox list;
    ModelCheck check(list.model());
    list.SetColumnCount(2);
    // Only column 0 holds check boxes, and column 1 holds the names.
    list.SetColumnType(0, Listbox::ColumnType::CheckBox);
    for (const char* name : {"b", "a", "c"}) {
        list.AddRow(QString());
        list.SetCell(list.LastIndex(), 1, name);
    }
    list.SetCellCheck(0, 0, true); // "b"
    list.SetCellCheck(2, 0, true); // "c"
    const auto ticked = [&] {
        std::string out;
        for (int r = 0; r < list.RowCount(); ++r)
            out += list.Cell(r, 1).toStdString() + (list.CellCheck(r, 0) ? "+" : "-");
        return out;
    };
    EXPECT_EQ(ticked(), "b+a-c+");
    // Sorting by name carries each tick with its row: "b" and "c" stay ticked.
    list.SortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(ticked(), "a-b+c+");
    // This removes "b", the row now at index 1, and "c" keeps its tick at its new index.
    list.RemoveRow(1);
    EXPECT_EQ(ticked(), "a-c+");
    list.AddRow(QString());
    list.SetCell(2, 1, "d");
    EXPECT_EQ(ticked(), "a-c+d-");
    list.DeleteAllRows();
    list.AddRow(QString());
    // A row added after DeleteAllRows starts unticked, so no tick is left over from the old row 0.
    EXPECT_FALSE(list.CellCheck(0, 0));
    // Only the check-box column has boxes.
    list.FlushRows();
    EXPECT_TRUE(list.model()->index(0, 0).data(Qt::CheckStateRole).isValid());
    EXPECT_FALSE(list.model()->index(0, 1).data(Qt::CheckStateRole).isValid());
    EXPECT_EQ(check.Faults(), QStringList());
}

TEST(ListboxChecks, ClickOnTheCentredBoxOrSpaceTogglesIt)
{
    Listbox list;
    list.SetColumnCount(2);
    list.SetColumnWidths("20%,80%");
    list.SetColumnType(0, Listbox::ColumnType::CheckBox);
    list.SetDefaultRowHeight(20);
    list.resize(400, 200);
    list.AddRow(QString());
    list.AddRow(QString());
    list.show();
    // Clicks sent before the window is exposed may not reach the viewport.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    // The box sits in the middle of the cell; a click at the cell's left edge only selects.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellCenter(list, 1, 0));
    EXPECT_TRUE(list.CellCheck(1, 0));
    const QRect cell = list.visualRect(list.model()->index(0, 0));
    // Two pixels inside the left edge misses the centred box, so the click selects row 0 without
    // ticking it.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 2, cell.center().y()));
    EXPECT_FALSE(list.CellCheck(0, 0));
    EXPECT_EQ(list.ListIndex(), 0);

    // Space ticks the selected row, also when a cell of another column is current.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellCenter(list, 0, 1));
    // The current cell is in column 1, yet Space toggles column 0's box on the selected row.
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_TRUE(list.CellCheck(0, 0));
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_FALSE(list.CellCheck(0, 0));
    // Row 1's tick from the earlier click is untouched.
    EXPECT_TRUE(list.CellCheck(1, 0));
}

namespace {

// Rows made on demand: "k<key>c<column>", and a suffix the test changes to see whether a
// cell follows its source or keeps what was written to it.
class TestSource : public Listbox::RowSource {
public:
    QString suffix;
    // asked counts CellText calls and is mutable because CellText is const.
    mutable int asked = 0;
    QString CellText(int key, int column) const override
    {
        ++asked;
        return QStringLiteral("k%1c%2").arg(key).arg(column) + suffix;
    }
    // Column 0 is right-aligned for every key, and the rest fall back to Default.
    Align CellAlignment(int, int column) const override { return column == 0 ? Align::Right : Align::Default; }
};

QStringList ColumnOf(const Listbox& list, int column)
{
    QStringList cells;
    for (int r = 0; r < list.RowCount(); ++r)
        cells << list.Cell(r, column);
    return cells;
}

} // namespace

TEST(ListboxSourceRows, CellsComeFromTheSourceUnlessWritten)
{
    TestSource source;
    auto list = MakeList();
    ModelCheck check(list->model());
    list->SetRowSource(&source);
    // AddSourceRows takes a first key and a count, so rows 0 to 2 get keys 0, 1 and 2, and row 3
    // gets key 10.
    list->AddSourceRows(0, 3);
    list->AddSourceRows(10, 1); // keys need not follow the rows
    EXPECT_EQ(list->RowCount(), 4);
    EXPECT_EQ(list->LastIndex(), 3);
    EXPECT_EQ(list->RowKey(3), 10);
    EXPECT_EQ(list->Cell(1, 4), "k1c4");
    EXPECT_EQ(list->Cell(3, 0), "k10c0");
    EXPECT_EQ(list->CellAlignment(1, 0), Align::Right);
    EXPECT_EQ(list->CellAlignment(1, 1), Align::Default);
    list->FlushRows();
    EXPECT_EQ(list->model()->index(2, 5).data().toString(), "k2c5");

    list->SetCell(1, 5, "written");
    list->SetCell(2, 5, "k2c5"); // the text it shows already: nothing kept
    list->SetCell(2, 6, QString()); // an empty text is a text too
    list->SetCellAlignment(1, 0, Align::Left);
    source.suffix = "*";
    EXPECT_EQ(list->Cell(1, 5), "written");
    EXPECT_EQ(list->Cell(2, 5), "k2c5*") << "a cell given its own text follows the source";
    // The empty text is kept, so this cell does not pick up the source's "*".
    EXPECT_EQ(list->Cell(2, 6), "");
    EXPECT_EQ(list->Cell(1, 4), "k1c4*");
    EXPECT_EQ(list->CellAlignment(1, 0), Align::Left);

    // A row added by text holds only what is written to it.
    list->AddRow("own");
    // A row added by text has no key and reads -1.
    EXPECT_EQ(list->RowKey(4), -1);
    EXPECT_EQ(list->Cell(4, 0), "own");
    EXPECT_EQ(list->Cell(4, 1), "");

    // A huge text from the source reaches the view cut, as a written one does.
    source.suffix = QString(5000, u'x');
    list->FlushRows();
    // "k0c2" plus 5000 'x's is 5004 characters, over the 1024 limit, so the view gets 1024 plus
    // the ellipsis.
    EXPECT_EQ(list->model()->index(0, 2).data().toString().size(), 1025);
    EXPECT_EQ(list->Cell(0, 2).size(), 4 + 5000);

    list->DeleteAllRows();
    EXPECT_EQ(list->RowCount(), 0);
    list->AddSourceRows(0, 1);
    // The cell follows the source again, with nothing left from the earlier written text.
    EXPECT_EQ(list->Cell(0, 5), QStringLiteral("k0c5") + source.suffix) << "nothing written is left over";
    EXPECT_EQ(check.Faults(), QStringList());
}

TEST(ListboxSourceRows, WrittenCellsAndKeysTravelWithTheirRows)
{
    TestSource source;
    auto list = MakeList();
    auto check = std::make_unique<ModelCheck>(list->model());
    list->SetRowSource(&source);
    list->AddSourceRows(0, 4);
    list->SetCell(0, 2, "b");
    list->SetCell(2, 2, "a");
    list->SetCell(3, 2, "C");
    list->SetCell(1, 2, "d");
    list->SetCell(3, 7, "kept");
    list->SetCellCheck(3, 1, true); // rows that keep no cells still keep their ticks

    // This removes the row with key 1, whose column 2 held "d". Row 3's written cell and tick
    // shift with it to row 2.
    list->RemoveRow(1);
    EXPECT_EQ(ColumnOf(*list, 2), (QStringList{"b", "a", "C"}));
    EXPECT_EQ(ColumnOf(*list, 0), (QStringList{"k0c0", "k2c0", "k3c0"}));
    EXPECT_EQ(list->Cell(2, 7), "kept");
    EXPECT_TRUE(list->CellCheck(2, 1));

    // The sort uses the written texts, ignoring case, and keys follow their rows: 2, 0, 3.
    list->SortByColumn(2, Qt::AscendingOrder);
    EXPECT_EQ(ColumnOf(*list, 2), (QStringList{"a", "b", "C"}));
    EXPECT_EQ(ColumnOf(*list, 0), (QStringList{"k2c0", "k0c0", "k3c0"}));
    EXPECT_EQ(list->Cell(2, 7), "kept");
    EXPECT_TRUE(list->CellCheck(2, 1));
    EXPECT_FALSE(list->CellCheck(0, 1));
    EXPECT_EQ(list->RowKey(0), 2);

    // Sorting by a column the source makes asks for each text once, not per comparison.
    EXPECT_EQ(check->Faults(), QStringList());
    check.reset(); // the tester reads cells itself
    source.asked = 0;
    list->SortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(ColumnOf(*list, 0), (QStringList{"k3c0", "k2c0", "k0c0"}));
    // Three rows allow at most six asks, a bound tied to the row count. Asking on every comparison
    // would have no such bound.
    EXPECT_LE(source.asked, 3 + 3);

    // Widening keeps written cells, and the new column 8 reads from the source: "k3c8" for the
    // key-3 row, which leads after the descending sort.
    list->SetColumnCount(9);
    EXPECT_EQ(list->Cell(0, 7), "kept");
    EXPECT_EQ(list->Cell(0, 8), "k3c8");
}

TEST(ListboxPaint, TextAndGridArePaintedAndACutTextStaysInItsCell)
{
    auto list = MakeList();
    list->AddRow("1/2/2024");
    // Three hundred 'W's are far wider than column 2's 15 percent share.
    list->SetCell(0, 2, QString(300, u'W')); // far wider than its column
    list->AddRow("1/3/2024");
    list->show();
    const QImage image = list->viewport()->grab().toImage();
    const QColor base = list->palette().color(QPalette::Base);
    const auto cell = [&](int row, int column) { return list->visualRect(list->model()->index(row, column)); };
    // Any pixel that differs from the base colour counts as ink.
    const auto inked = [&](const QRect& r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image.pixelColor(x, y) != base)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(cell(0, 0))) << "the date is drawn";
    EXPECT_TRUE(inked(cell(0, 2))) << "the long payee is drawn";
    // Column 3 of row 0 has no text, so any ink there would be the payee overflowing.
    EXPECT_FALSE(inked(cell(0, 3))) << "and cut short of the next cell";
    EXPECT_FALSE(inked(cell(1, 2)));
    // The grid line just past a cell's right and bottom edge.
    const QRect c = cell(0, 3);
    // One pixel past the right edge and one past the bottom edge must both be the grid colour.
    const QColor grid = image.pixelColor(c.right() + 1, c.center().y());
    EXPECT_NE(grid, base);
    EXPECT_EQ(image.pixelColor(c.center().x(), c.bottom() + 1), grid);
}
