// The log file: stamp form, line form, creation on first use and growth only.
#include <gtest/gtest.h>

#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>

#include "RunTask.hpp"
#include "TempHome.hpp"
#include "models/TLLog.hpp"
#include "platform/Paths.hpp"
#include "platform/Sleep.hpp"

namespace TLLog = tv::TLLog;
using tv::test::readFile;
using tv::test::TempHome;

namespace {
// "yyyy-MM-ddTHH:mm:ssZ " followed by the message.
bool isLogLine(const std::string& l) {
  // In the shape, 'd' stands for any digit and every other character for itself. It is 21
  // characters long, which is why the tests read the message from substr(21). Only the form is
  // checked, not whether the date exists.
  const std::string shape = "dddd-dd-ddTdd:dd:ddZ ";
  if (l.size() < shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool ok = shape[i] == 'd' ? (l[i] >= '0' && l[i] <= '9') : l[i] == shape[i];
    if (!ok) return false;
  }
  return true;
}

// A final line feed adds no empty entry, so "a\n" gives one line, and a last line without one is
// still returned. Empty lines in the middle are kept, so the counts in the tests also catch stray
// blank lines.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string::npos) nl = text.size();
    out.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return out;
}
}  // namespace

// Fractions are cut, not rounded: .999 stays in the same second. Times outside the convertible
// range fall back to the epoch, so a line still gets a well-formed stamp.
TEST(TLLog, StampIsUtcToWholeSeconds) {
  EXPECT_EQ(TLLog::stamp(1741995000.999), "2025-03-14T23:30:00Z");
  EXPECT_EQ(TLLog::stamp(0), "1970-01-01T00:00:00Z");
  for (double far : {1e300, -9.3e18}) EXPECT_EQ(TLLog::stamp(far), "1970-01-01T00:00:00Z") << far;
  const char* old = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the string behind the returned pointer.
  const std::string saved = old ? old : "C";
  if (std::setlocale(LC_ALL, "nb_NO.UTF-8")) {
    EXPECT_EQ(TLLog::stamp(1741995000.5), "2025-03-14T23:30:00Z");
    std::setlocale(LC_ALL, saved.c_str());
  }
}

// The folder has to exist before the first note, since note() creates the file but not the folder.
TEST(TLLog, FirstNoteCreatesTheFileAndLaterNotesAppend) {
  TempHome home;
  ASSERT_TRUE(tv::paths::ensurePrivateDir(home.appDir()));
  EXPECT_EQ(TLLog::path(), home.appDir() + "/ui.log");
  TLLog::note("worker: runde ferdig");
  TLLog::note("innlogging: Tromsø ✓");
  const auto got = lines(readFile(TLLog::path()));
  ASSERT_EQ(got.size(), 2u);
  for (const auto& l : got) EXPECT_TRUE(isLogLine(l)) << l;
  EXPECT_EQ(got[0].substr(21), "worker: runde ferdig");
  EXPECT_EQ(got[1].substr(21), "innlogging: Tromsø ✓");
  EXPECT_EQ(readFile(TLLog::path()).back(), '\n');
}

// A writer that held the deleted file open would lose "b" to the unlinked file. Finding both lines
// shows that the log is looked up again by its path.
TEST(TLLog, DeletedLogIsRecreatedWithOneLine) {
  TempHome home;
  ASSERT_TRUE(tv::paths::ensurePrivateDir(home.appDir()));
  TLLog::note("a");
  ASSERT_EQ(g_unlink(TLLog::path().c_str()), 0);
  TLLog::note("b");
  TLLog::note("c");
  const auto got = lines(readFile(TLLog::path()));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].substr(21), "b");
  EXPECT_EQ(got[1].substr(21), "c");
}

// The old text lacks a final line feed on purpose: its bytes must survive as an exact prefix even
// then, with the new message at the very end.
TEST(TLLog, ExistingContentIsNeverReplaced) {
  TempHome home;
  ASSERT_TRUE(tv::paths::ensurePrivateDir(home.appDir()));
  const std::string old = "2020-01-01T00:00:00Z older line\nno line feed at the end";
  ASSERT_TRUE(g_file_set_contents(TLLog::path().c_str(), old.c_str(), -1, nullptr));
  TLLog::note("kept");
  const std::string now = readFile(TLLog::path());
  ASSERT_GT(now.size(), old.size());
  EXPECT_EQ(now.substr(0, old.size()), old);
  EXPECT_EQ(now.substr(now.size() - 5), "kept\n");
}

TEST(TLLog, UnwritableLogIsLeftAsItIs) {
  // A read-only log in a writable folder: the line is lost, the file is not replaced by a new one.
  TempHome home;
  ASSERT_TRUE(tv::paths::ensurePrivateDir(home.appDir()));
  const std::string old = "2020-01-01T00:00:00Z older line\n";
  ASSERT_TRUE(g_file_set_contents(TLLog::path().c_str(), old.c_str(), -1, nullptr));
  ASSERT_EQ(g_chmod(TLLog::path().c_str(), 0400), 0);
  // Folder and log are handed to the child's user, so that user could create a replacement file.
  // Only the log's mode stands in the way of the write.
  if (geteuid() == 0) {
    // Root ignores the mode: write as an unprivileged owner of the folder in a child process.
    constexpr uid_t nobody = 65534;
    ASSERT_EQ(chown(home.root().c_str(), nobody, nobody), 0);
    ASSERT_EQ(chown((home.root() + "/data").c_str(), nobody, nobody), 0);
    ASSERT_EQ(chown(home.appDir().c_str(), nobody, nobody), 0);
    ASSERT_EQ(chown(TLLog::path().c_str(), nobody, nobody), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The group must change first, because after setuid the process may no longer do so. Exit
      // code 2 makes the parent's status check fail instead of letting the test pass as root.
      if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(2);
      TLLog::note("lost");
      // _exit skips destructors and exit handlers, so the child neither destroys its copy of home
      // nor goes on to run the remaining tests.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  } else {
    TLLog::note("lost");
  }
  EXPECT_EQ(readFile(TLLog::path()), old);
  // The mode is compared as well as the content, which would reveal a new file with the same text
  // but other permissions.
  struct stat st {};
  ASSERT_EQ(g_stat(TLLog::path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0400u);
}

// ensurePrivateDir is left out here on purpose; a note without its folder must be dropped without
// creating the folder.
TEST(TLLog, MissingFolderLogsNothingAndCreatesNothing) {
  TempHome home;
  TLLog::note("nowhere");
  EXPECT_FALSE(g_file_test(home.appDir().c_str(), G_FILE_TEST_EXISTS));
}

// The invalid byte becomes U+FFFD (EF BF BD) in place, and the text around it is kept.
TEST(TLLog, DamagedTextIsWrittenAsValidUtf8) {
  TempHome home;
  ASSERT_TRUE(tv::paths::ensurePrivateDir(home.appDir()));
  TLLog::note("bad \xff byte");
  const std::string text = readFile(TLLog::path());
  EXPECT_TRUE(g_utf8_validate(text.c_str(), static_cast<gssize>(text.size()), nullptr));
  EXPECT_NE(text.find("bad \xEF\xBF\xBD byte\n"), std::string::npos);
}

namespace {
// Waiting first means the exception is thrown after spawn has returned, when no caller is left to
// catch it.
tv::Task<void> failsAfterAWait() {
  co_await tv::sleep(std::chrono::milliseconds(1));
  throw std::runtime_error("lost seat map");
}
}  // namespace

TEST(TLLog, EscapedTaskErrorsReachTheLog) {
  TempHome home;
  ASSERT_TRUE(tv::paths::ensurePrivateDir(home.appDir()));
  tv::TLLog::captureTaskErrors();
  auto h = tv::spawn("refresh", failsAfterAWait());
  ASSERT_TRUE(tv::test::spinUntil([&] { return !h.running(); }, std::chrono::seconds(2)));
  // Removes the sink that captureTaskErrors installed, so errors from later tests do not go to
  // this log.
  tv::setTaskErrorSink(nullptr);
  const std::string log = tv::test::readFile(tv::TLLog::path());
  EXPECT_NE(log.find("refresh"), std::string::npos) << log;
  EXPECT_NE(log.find("lost seat map"), std::string::npos) << log;
}
