// The About window: the icon from the resources, the version and legal notice of the
// application object, and every way of closing it.
#include "ModalScript.h"
#include "dialogs/Icon128.h"
#include "dialogs/frmAbout.h"
#include "platform/Folders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using dialogtest::RunModal;

namespace {

// Each test points the resources folder at a fresh temporary folder and sets the version and legal
// notice on the application object, which the window shows.
class AboutWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.isValid());
        platform::SetResourcesFolderForTesting(resources.path());
        // Icon128 keeps a loaded picture for the run, so it is reset here and in TearDown to make
        // each test load it anew.
        ResetIcon128ForTesting();
        QCoreApplication::setApplicationVersion("1.1.0");
        qApp->setProperty(kLegalNoticeProperty, "Copyright (c) Someone");
    }
    void TearDown() override
    {
        platform::SetResourcesFolderForTesting({});
        ResetIcon128ForTesting();
        qApp->setProperty(kLegalNoticeProperty, QVariant());
        // Frees dialogs that were closed so none carries into the next test.
        dialogtest::FreeClosedDialogs();
    }
    void ShipIcon()
    {
        QImage icon(128, 128, QImage::Format_ARGB32);
        icon.fill(Qt::darkCyan);
        // Writes a 128 by 128 PNG under the name the window loads from the resources folder.
        ASSERT_TRUE(icon.save(IconPath()));
    }
    QString IconPath() const { return QDir(resources.path()).filePath("Icon128.png"); }

    // Opens the window and runs the script; returns the modal result.
    int Show(const std::function<void(frmAbout&)>& script)
    {
        frmAbout* f = frmAbout::Instance();
        // Runs the window modally with the script inside its loop; the result is the modal result.
        const int result = RunModal(*f, [&](QDialog&) { script(*f); });
        dialogtest::FreeClosedDialogs();
        return result;
    }

    QTemporaryDir resources;
};

} // namespace

TEST_F(AboutWindow, ShowsTheIconNameVersionAndNotice)
{
    ShipIcon();
    qint64 first = 0;
    Show([&](frmAbout& f) {
        EXPECT_EQ(f.windowTitle(), "About");
        EXPECT_EQ(f.Label1()->text(), "Corvale");
        EXPECT_TRUE(f.Label1()->font().bold());
        EXPECT_EQ(f.lblVersion()->text(), "1.1.0"); // no word before it
        EXPECT_EQ(f.lblCopyright()->text(), "Copyright (c) Someone");
        EXPECT_FALSE(f.Label4()->text().isEmpty());
        EXPECT_EQ(f.Canvas1()->pixmap().size(), QSize(128, 128));
        // The cache key names the pixmap's data; the same key in the second window, after the file
        // is removed, shows the kept picture was reused.
        first = f.Canvas1()->pixmap().cacheKey();
        f.PushButton1_Action();
    });
    // Kept for the run: the second window shows the same picture without reading the file.
    ASSERT_TRUE(QFile::remove(IconPath()));
    Show([&](frmAbout& f) {
        EXPECT_EQ(f.Canvas1()->pixmap().cacheKey(), first);
        f.PushButton1_Action();
    });
}

TEST_F(AboutWindow, WithoutThePictureTheCanvasIsEmptyAndLoadingIsTriedAgain)
{
    // With no file the canvas stays empty but the rest still shows; a failed load is not kept, so
    // Icon128 succeeds once the file exists.
    Show([](frmAbout& f) {
        EXPECT_TRUE(f.Canvas1()->pixmap().isNull());
        EXPECT_EQ(f.lblVersion()->text(), "1.1.0");
        EXPECT_TRUE(f.PushButton1()->isVisible());
        f.PushButton1_Action();
    });
    ShipIcon();
    EXPECT_FALSE(Icon128().isNull());
}

TEST_F(AboutWindow, ReturnEscapeAndTheCloseBoxCloseIt)
{
    // Return, Escape and the close box each hide the window.
    const std::function<void(frmAbout&)> ways[] = {
        [](frmAbout& f) { QTest::keyClick(&f, Qt::Key_Return); },
        [](frmAbout& f) { QTest::keyClick(&f, Qt::Key_Escape); },
        [](frmAbout& f) { f.close(); },
    };
    for (const auto& way : ways) {
        bool open = true;
        Show([&](frmAbout& f) {
            way(f);
            open = f.isVisible();
        });
        EXPECT_FALSE(open);
    }
}
