#pragma once
// Every dialog note's record: those of DialogNotes.h and those that live beside their posters.

#include "BattlePerk.h"
#include "BattlePerkManager.h"
#include "CombatantCollection.h"
#include "DialogNotes.h"
#include "HudNotes.h"
#include "RentBuildingNotes.h"
#include "ZOEventManager.h"
#include "ZOPlayerNotes.h"
#include "model/GoalProgressManager.h"
