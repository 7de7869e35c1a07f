// Largest-total-first dispatching over the flow shop held in the shop model.
#pragma once

// The waiting part for machine m with the largest positive Total (lowest
// index on ties), or NoPart.
int ChoosePart(int m);

// Fills every machine's operation list, MachineCount and Makespan from Parts.
// Expects the machines as ResetShop leaves them and the summary preset to 1.
void BuildSchedule();
