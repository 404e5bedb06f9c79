#include "editing/ceqn_delete_info.h"

