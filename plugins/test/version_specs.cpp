/*
 * Supplies version text listing three specifications, numbered from Spec0.
 */
#include "sy_plugin.h"

SY_VERSION_INFO("FileVersion=7.0.0.0\nInternalName=TestSpecs\nNrSpecs=3\n"
                "Spec0=Kort\nSpec1=Middel\nSpec2=Lang\n");
