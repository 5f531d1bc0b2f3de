// A dashed frame with the piece's name, so a screenshot shows at once what is missing.
#include "views/dashboard/PendingPiece.hpp"

namespace tv::ui {

PendingPiece::PendingPiece(const std::string& pieceName) : Gtk::Label(pieceName) {
  add_css_class("tl-pending-piece");
  add_css_class("tl-tertiary");
  set_xalign(0.5);
}

}  // namespace tv::ui
