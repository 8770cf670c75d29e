#include "firmware/RevisionedFilename.h"

// The one shared record of the firmware file the load sends.
RevisionedFileName RevisionedFilename;
