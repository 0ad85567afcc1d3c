#include "platform/data/TUpdateSQL.h"
