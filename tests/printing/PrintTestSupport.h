// Shared helpers for the printing tests: a recording page and a listener on the
// engine's diagnostic messages.
#pragma once

#include "platform/print/RecordingGraphics.h"
#include "printing/tpPrinterCommon.h"

#include <QStringList>
#include <memory>

using platform::print::RecordedOp;
using platform::print::Recording;
using platform::print::RecordingGraphics;

struct RecordedPage {
    std::shared_ptr<Recording> rec = std::make_shared<Recording>();
    RecordingGraphics g;
    RecordedPage(int w, int h) : g(w, h, rec) {}
};

// Collects the diagnostic messages sent while it lives.
class DebugMessages {
public:
    DebugMessages()
    {
        tpPrinterCommon::SetDebugLogListenerForTesting([this](const QString& m) { messages << m; });
    }
    ~DebugMessages() { tpPrinterCommon::SetDebugLogListenerForTesting(nullptr); }
    QStringList messages;
};
