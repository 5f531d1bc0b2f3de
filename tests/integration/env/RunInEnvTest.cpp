// The tests' environment script: a command run inside it keeps its exit status, and once it ends
// nothing of the environment is left in the temporary folder.
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "TempHome.hpp"

namespace tv::test {
namespace {

struct EnvRun {
  int status = -1;
  std::string out;
};

// Runs `script` through tests/run-in-env as a fresh start (not inside the caller's environment), with
// `tmp` as the temporary folder.
EnvRun runInEnv(const std::string& tmp, const std::string& script) {
  const std::string runner = std::string(TV_SOURCE_DIR) + "/tests/run-in-env";
  gchar* argv[] = {const_cast<gchar*>(runner.c_str()), const_cast<gchar*>("sh"), const_cast<gchar*>("-c"),
                   const_cast<gchar*>(script.c_str()), nullptr};
  gchar** env = g_get_environ();
  env = g_environ_unsetenv(env, "TV_IN_ENV");
  env = g_environ_setenv(env, "TMPDIR", tmp.c_str(), TRUE);
  env = g_environ_setenv(env, "TV_BUILD_DIR", TV_BINARY_DIR, TRUE);
  EnvRun r;
  gchar* out = nullptr;
  gint wait = 0;
  GError* error = nullptr;
  if (g_spawn_sync(nullptr, argv, env, G_SPAWN_DEFAULT, nullptr, nullptr, &out, nullptr, &wait, &error)) {
    r.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    r.out = out ? out : "";
  } else {
    ADD_FAILURE() << error->message;
    g_error_free(error);
  }
  g_free(out);
  g_strfreev(env);
  return r;
}

std::string entries(const std::string& dir) {
  std::string names;
  if (GDir* d = g_dir_open(dir.c_str(), 0, nullptr)) {
    while (const char* n = g_dir_read_name(d)) names += std::string(n) + " ";
    g_dir_close(d);
  }
  return names;
}

TEST(RunInEnvTest, TheCommandsStatusComesBackAndItsFoldersGoWithIt) {
  TempHome home;
  const std::string tmp = home.root() + "/tmp";
  ASSERT_EQ(g_mkdir_with_parents(tmp.c_str(), 0700), 0);

  for (int status : {0, 3}) {
    EnvRun r = runInEnv(tmp, "echo \"$HOME\"; touch \"$TMPDIR/left-behind\"; exit " + std::to_string(status));
    EXPECT_EQ(r.status, status);
    EXPECT_TRUE(r.out.starts_with(tmp + "/tarvolind-env-")) << "the home lies in the environment's folder: " << r.out;
    EXPECT_EQ(entries(tmp), "") << "after exit " << status;
  }
}

}  // namespace
}  // namespace tv::test
