// Qt's QAbstractItemModelTester over a model for the length of a test, with what it finds
// kept for the test to assert: rows announced as they come and go, layout changes around a
// sort, changed cells named by valid indexes, data of the roles views ask for.
#pragma once

#include <QAbstractItemModelTester>
#include <QStringList>
#include <QtGlobal>

#include <memory>

class ModelCheck {
public:
    explicit ModelCheck(QAbstractItemModel* model)
    {
        faults().clear();
        previous() = qInstallMessageHandler(&Collect);
        tester_ =
            std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~ModelCheck()
    {
        tester_.reset();
        qInstallMessageHandler(previous());
    }
    ModelCheck(const ModelCheck&) = delete;
    ModelCheck& operator=(const ModelCheck&) = delete;

    // What the tester found so far, one message each.
    QStringList Faults() const { return faults(); }

private:
    static QStringList& faults()
    {
        static QStringList f;
        return f;
    }
    static QtMessageHandler& previous()
    {
        static QtMessageHandler h = nullptr;
        return h;
    }
    static void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (context.category && qstrcmp(context.category, "qt.modeltest") == 0 && type >= QtWarningMsg)
            faults().append(message);
        else if (previous())
            previous()(type, context, message);
    }

    std::unique_ptr<QAbstractItemModelTester> tester_;
};
