// The process entry: hands control to the application, which runs until the user quits.
#include "app/TarvolindApp.hpp"

int main(int argc, char** argv) {
  auto app = tv::app::TarvolindApp::create();
  return app->run(argc, argv);
}
