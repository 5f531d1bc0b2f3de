// The support tests' private keyring collection and notification log, built into this program too:
// the engine's tests keep the cookie vault and the account in a collection of their own and read
// the logged-out notifications the same way.
#include "../support/NotifyRecording.cpp"
#include "../support/PrivateKeyring.cpp"
