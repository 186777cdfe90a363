// Every actor kind the tool draws, one file each.
#pragma once

#include "ActorParts.h"

ActorArt badBrotherArt();
ActorArt longmoanArt();
ActorArt skarvelArt();
ActorArt amazonGirlArt();
ActorArt bitterArt();
ActorArt darkGuildArt();
ActorArt creditsEnemyArt();
