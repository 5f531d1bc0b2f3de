// The diagnostic log: one line per event appended to the data folder's "ui.log"; nothing reads it.
#pragma once

#include <string>
#include <string_view>

#include "models/Date.hpp"

namespace tv::TLLog {

// The log file's path inside the data folder (which the store creates; the log never does).
std::string path();
// A line's time stamp: UTC to whole seconds, "2025-03-14T07:45:00Z".
std::string stamp(Date d);
// Appends "<stamp> <message>\n"; a line that cannot be written is lost without a word.
void note(std::string_view message);
// Sends every exception that escapes a spawned task to this log (called once at application start).
void captureTaskErrors();

}  // namespace tv::TLLog
