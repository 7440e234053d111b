// Debris, clouds, the rocket's explosion and the railgun's beam.
#pragma once

#include <cstdint>

void updateDebrisRow(int32_t row);
void updateClouds();
void scatterClouds();
void updateExplosion();
void updateBeam();
