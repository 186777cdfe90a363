// The three logos shown once at start-up: each appears with a plank sound and fades out while
// it grows by a fifth. Nothing can skip it.
#pragma once

void runLogos();
