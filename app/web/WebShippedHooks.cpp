#include "app/web/WebApp.h"

// The shipped page has no script driver and no figures: nothing to install.
void InstallTestHooks(WebApp&) {}
