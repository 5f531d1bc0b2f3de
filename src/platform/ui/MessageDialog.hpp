// MessageDialog: libadwaita's message dialog (a heading, a body, response buttons, an optional
// extra child such as an entry), whose answer a task awaits.
//
//   MessageDialog ask(&window, "Slette overvåkeren «USA»?", "");
//   ask.addResponse("cancel", "Avbryt");
//   ask.addResponse("delete", "Slett", ResponseLook::destructive);
//   ask.setCloseResponse("cancel");
//   std::string answer = co_await ask.choose();
//
// The dialog closes itself once answered; destroying the MessageDialog closes it too, and a task
// cancelled while it waits closes it.
#pragma once

#include <memory>
#include <string>

#include "platform/GObjectPtr.hpp"
#include "platform/OneShot.hpp"
#include "platform/Task.hpp"

typedef struct _AdwMessageDialog AdwMessageDialog;

namespace Gtk {
class Widget;
class Window;
}  // namespace Gtk

namespace tv::ui {

enum class ResponseLook { normal, suggested, destructive };

class MessageDialog {
public:
  // `parent` may be null (the dialog is then not modal to any window).
  MessageDialog(Gtk::Window* parent, const std::string& heading, const std::string& body);
  ~MessageDialog();
  MessageDialog(const MessageDialog&) = delete;
  MessageDialog& operator=(const MessageDialog&) = delete;

  void addResponse(const std::string& id, const std::string& label, ResponseLook look = ResponseLook::normal);
  void setResponseEnabled(const std::string& id, bool enabled);
  // The response that Enter chooses.
  void setDefaultResponse(const std::string& id);
  // The answer when the user presses Escape or closes the dialog ("close" unless set).
  void setCloseResponse(const std::string& id);
  // A widget below the body (an entry for a new name); the dialog holds a reference to it.
  void setExtraChild(Gtk::Widget& child);

  // Shows the dialog and waits for its answer: the id of the chosen response, or the close response.
  // One answer per call; the task may outlive this object (it then ends with the close response).
  Task<std::string> choose();

  // Answers as a click on that response's button would (for a caller that closes the dialog itself).
  void respond(const std::string& id);
  bool isOpen() const;
  AdwMessageDialog* gobj() const { return dialog_.get(); }

private:
  struct Answer {
    std::shared_ptr<OneShot<std::string>> shot;
  };
  static Task<std::string> wait(GRef<AdwMessageDialog> dialog, std::shared_ptr<OneShot<std::string>> shot);

  GRef<AdwMessageDialog> dialog_;
  std::shared_ptr<Answer> answer_;
};

}  // namespace tv::ui
