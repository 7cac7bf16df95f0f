#include "world/coin_group.h"
