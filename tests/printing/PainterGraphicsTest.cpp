// The QPainter drawing context on an image at 72 dpi, where one pixel of the layout
// is one image pixel: frames land on the cell's edge pixels, dashes leave gaps,
// clips cut, and text is measured by the device it is drawn on.
#include "PdfText.h"
#include "platform/print/PainterGraphics.h"
#include "platform/print/QtPrinting.h"
#include "printing/tpCell.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct ImagePage {
    QImage image;
    QPainter painter;
    std::shared_ptr<platform::print::PaintSurface> surface;
    std::unique_ptr<platform::print::PainterGraphics> g;
    ImagePage(int w, int h) : image(w, h, QImage::Format_RGB32)
    {
        image.setDotsPerMeterX(2835); // 72 dpi
        image.setDotsPerMeterY(2835);
        image.fill(Qt::white);
        painter.begin(&image);
        surface = std::make_shared<platform::print::PaintSurface>(&image, &painter);
        g = std::make_unique<platform::print::PainterGraphics>(surface, w, h);
    }
    QColor At(int x, int y)
    {
        if (painter.isActive())
            painter.end();
        return image.pixelColor(x, y);
    }
};
} // namespace

TEST(PainterGraphics, CellFrameSitsOnTheEdgePixelsAndDashesLeaveGaps)
{
    ImagePage page(100, 40);
    auto area = page.g->Clip(10, 5, 60, 20); // the cell at (10, 5), 60 by 20
    tpCell cell;
    cell.Box = {true, true, true, true};
    cell.BoxStyle = {2, 0, 0, 0}; // top dashed 8 on, 4 off
    cell.BackColor = QColor(255, 0, 0);
    cell.BoxColor = QColor(0, 0, 255);
    cell.Print(*area);
    const QColor blue(0, 0, 255), red(255, 0, 0), white(255, 255, 255);
    EXPECT_EQ(page.At(30, 24), blue) << "bottom side on the last row";
    EXPECT_EQ(page.At(30, 23), red);
    EXPECT_EQ(page.At(10, 15), blue) << "left side on the first column";
    EXPECT_EQ(page.At(69, 15), blue) << "right side on the last column";
    EXPECT_EQ(page.At(70, 15), white) << "nothing outside the cell";
    EXPECT_EQ(page.At(30, 25), white);
    EXPECT_EQ(page.At(40, 15), red);
    EXPECT_EQ(page.At(11 + 2, 5), blue) << "dash";
    EXPECT_EQ(page.At(10 + 9, 5), red) << "gap shows the background";
    EXPECT_EQ(page.At(10 + 13, 5), blue) << "next dash";
}

TEST(PainterGraphics, ARowsBottomSideStaysUnderTheNextRowsBackground)
{
    // Rows overlap by one pixel line, the lower one drawn second, as the layout stacks them.
    ImagePage page(100, 60);
    tpCell heading;
    heading.Box = {false, true, false, false};
    tpCell shaded;
    shaded.BackColor = QColor(0xEE, 0xEE, 0xEE);
    tpCell framed = shaded;
    framed.Box = {true, false, false, false};
    framed.BoxColor = QColor(0, 0, 255);
    heading.Print(*page.g->Clip(10, 5, 60, 20));
    shaded.Print(*page.g->Clip(10, 24, 60, 20));
    framed.Print(*page.g->Clip(10, 43, 60, 10));
    EXPECT_EQ(page.At(30, 24), QColor(0x99, 0x99, 0x99)) << "the heading's bottom side";
    EXPECT_EQ(page.At(30, 25), QColor(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(page.At(30, 43), QColor(0, 0, 255)) << "a top side of its own draws over the shared line";
}

TEST(PainterGraphics, ClipsCutDrawingAndMeasuringMatchesTheDevice)
{
    ImagePage page(100, 40);
    auto clip = page.g->Clip(20, 10, 30, 10);
    clip->SetForeColor(Qt::black);
    clip->FillRect(-20, -10, 200, 200);
    EXPECT_EQ(page.At(20, 10), QColor(Qt::black));
    EXPECT_EQ(page.At(49, 19), QColor(Qt::black));
    EXPECT_EQ(page.At(50, 19), QColor(Qt::white));
    EXPECT_EQ(page.At(19, 10), QColor(Qt::white));

    ImagePage text(300, 40);
    text.g->SetTextFont(QStringLiteral("System"));
    text.g->SetTextSize(12);
    const double w = text.g->TextWidth(QStringLiteral("Corner Market"));
    EXPECT_GT(w, 40);
    EXPECT_LT(w, 140);
    EXPECT_GT(text.g->TextHeight(), 10);
    EXPECT_GT(text.g->TextAscent(), 6);
    // A wider text is measured wider; a bold one no narrower.
    EXPECT_GT(text.g->TextWidth(QStringLiteral("Corner Market 2")), w);
    text.g->SetBold(true);
    EXPECT_GE(text.g->TextWidth(QStringLiteral("Corner Market")), w);
    // Condensed drawing keeps the text inside its limit.
    text.g->SetBold(false);
    text.g->SetForeColor(Qt::black);
    text.g->DrawString(QStringLiteral("A long text that cannot fit in sixty pixels"), 0, 20, 60, true);
    for (int x = 61; x < 300; ++x)
        for (int y = 0; y < 40; ++y)
            ASSERT_EQ(text.At(x, y), QColor(Qt::white)) << x << "," << y;
}

TEST(PainterGraphics, PrintedTextKeepsItsLettersForSearching)
{
    // Fonts such as DejaVu Sans join "fl" and "fi" into one ligature glyph that a PDF
    // reader then finds under neither letter.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("words.pdf"));
    {
        auto page = platform::print::OpenPdf(path, platform::print::PrinterSetup());
        ASSERT_TRUE(page);
        for (const char* family : {"System", "DejaVu Sans", "Arial"}) {
            page->SetTextFont(QString::fromLatin1(family));
            page->SetTextSize(12);
            page->DrawString(QStringLiteral("Net Inflows/Outflows office fine"), 20, 40);
            page->NextPage();
        }
    }
    const std::optional<QString> text = testpdf::Text(path);
    if (!text)
        GTEST_SKIP() << "pdftotext not installed";
    EXPECT_EQ(text->count(QStringLiteral("Net Inflows/Outflows office fine")), 3) << text->toStdString();
}

TEST(PainterGraphics, OnPagesThatStartBlankWhiteFillsOverNothingDrawnAreLeftOut)
{
    // The image stands for a sheet; grey painted behind the surface's back shows which
    // white fills were made.
    const QColor grey(0x80, 0x80, 0x80), white(Qt::white), black(Qt::black);
    for (bool blankPages : {false, true}) {
        ImagePage page(200, 60);
        page.painter.fillRect(0, 0, 200, 60, grey);
        page.surface->SetPagesStartBlank(blankPages);
        page.g->SetForeColor(white);
        page.g->FillRect(0, 0, 40, 60);
        EXPECT_EQ(page.At(20, 30), blankPages ? grey : white) << blankPages;
    }
    ImagePage page(200, 60);
    page.painter.fillRect(0, 0, 200, 60, grey);
    page.surface->SetPagesStartBlank(true);
    page.g->SetForeColor(black);
    page.g->DrawLine(50, 10, 90, 10);
    page.g->SetForeColor(QColor(0xEE, 0xEE, 0xEE));
    page.g->FillRect(150, 0, 50, 20);
    page.g->SetForeColor(white);
    page.g->FillRect(60, 0, 20, 30); // over the line
    page.g->FillRect(91, 10, 10, 5); // touching the line's end
    page.g->FillRect(190, 10, 5, 5); // over the grey fill
    page.g->FillRect(0, 40, 200, 20); // far from everything
    EXPECT_EQ(page.At(70, 10), white) << "a fill over a drawing is made";
    EXPECT_EQ(page.At(55, 10), black);
    EXPECT_EQ(page.At(95, 12), white) << "one next to a drawing too";
    EXPECT_EQ(page.At(192, 12), white);
    EXPECT_EQ(page.At(100, 50), grey) << "one over nothing drawn is left out";

    // Text counts with its glyphs.
    ImagePage text(200, 60);
    text.painter.fillRect(0, 0, 200, 60, grey);
    text.surface->SetPagesStartBlank(true);
    text.g->SetForeColor(black);
    text.g->DrawString(QStringLiteral("Wage"), 10, 30, 0, false);
    text.g->SetForeColor(white);
    text.g->FillRect(0, 0, 200, 60);
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 60; ++y)
            ASSERT_NE(text.At(x, y), black) << "the text is covered at " << x << "," << y;
}
