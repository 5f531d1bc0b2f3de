// PendingPiece: a clearly marked stand-in for a piece of a page that another part of the view layer
// supplies and that has not landed yet; it names the piece and takes its place in the layout.
#pragma once

#include <string>

#include <gtkmm/label.h>

namespace tv::ui {

class PendingPiece : public Gtk::Label {
public:
  explicit PendingPiece(const std::string& pieceName);
};

}  // namespace tv::ui
