// The current time as seconds since 1970.
#include "models/Date.hpp"

#include <chrono>

namespace tv {

Date dateNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace tv
