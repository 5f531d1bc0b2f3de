// The one short text of a date window, shared by the date-window button and the card's warning.
#pragma once

#include <string>

#include "models/Date.hpp"

namespace tv {

// "20. des. – 5. jan. 2026": both ends as day and abbreviated month in Norwegian, then the end's
// year once, also when the window crosses a new year.
std::string windowText(Date from, Date to);

}  // namespace tv
