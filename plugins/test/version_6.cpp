/*
 * Supplies version text with file version 6.9 and no specifications.
 */
#include "sy_plugin.h"

SY_VERSION_INFO("FileVersion=6.9.0.0\nInternalName=TestOld\n");
