// How the guide reports: the last error for the host, and a log sink that discards unless
// somebody plugs one in. One reporter serves the whole navigation object, so that LastError is
// the last error of any part.
#pragma once

#include <functional>
#include <string>

namespace guide::navigation {

using TLogSink = std::function<void(const std::string& text)>;

class TReporter {
  public:
    // LastError := text; a text that is not empty also goes to the log. An empty text clears.
    void reportError(const std::string& text) {
        LastError = text;
        if (!text.empty()) {
            log(text);
        }
    }
    // The same, where the log says where in a file the error was found: "file:line:column: "
    // before the text (LastError keeps the text alone, as hosts compare it).
    void reportErrorAt(const std::string& place, const std::string& text) {
        LastError = text;
        log(place.empty() ? text : place + ": " + text);
    }
    void log(const std::string& text) const {
        if (LogSink) {
            LogSink(text);
        }
    }
    // Where log texts go; the default discards them. An empty sink restores the default.
    void setLogSink(TLogSink sink) { LogSink = std::move(sink); }
    const std::string& lastError() const { return LastError; }

  private:
    std::string LastError;
    TLogSink LogSink;
};

}  // namespace guide::navigation
