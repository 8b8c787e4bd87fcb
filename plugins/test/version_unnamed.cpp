/*
 * Supplies version text with one specification but no InternalName.
 */
#include "sy_plugin.h"

SY_VERSION_INFO("FileVersion=7.0.0.0\nNrSpecs=1\nSpec0=Zonder naam\n");
