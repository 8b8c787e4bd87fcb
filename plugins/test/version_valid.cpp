/*
 * Supplies version text with an internal name and one specification.
 */
#include "sy_plugin.h"

SY_VERSION_INFO("FileVersion=7.1.0.0\nInternalName=TestValid\nNrSpecs=1\nSpec0=Enkel\n");
