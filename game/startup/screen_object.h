// oScreen's last start-up step, reachable by tests: without a game surface the run ends as a
// game that could not start, otherwise the game moves on to the next room.
#pragma once

class CObjectInstance;

void Screen_FinishCreate(CObjectInstance* self, CObjectInstance* other);
