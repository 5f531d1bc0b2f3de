// Points in time as seconds since 1970-01-01 UTC, the form the store and the JSON texts carry.
#pragma once

namespace tv {

// Floating-point seconds, so a time read back from the store equals the one written.
using Date = double;

// The current time.
Date dateNow();

}  // namespace tv
