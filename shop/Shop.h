// The shop model: one process-wide set of parts, machine timelines and the
// schedule summary, kept in static storage for the whole run.
#pragma once

#include <cstdint>

constexpr int MaxParts = 10;
constexpr int MaxMachines = 10;
constexpr int NoPart = MaxParts;            // ChoosePart found nothing to start
constexpr int StageDone = 2 * MaxMachines;  // finished, or never read
constexpr int32_t TimeInfinity = 1000000000;

struct TOperation {
    int32_t Part;
    int32_t Start;
    int32_t Finish;
    TOperation* Next;
};

struct TPart {
    int32_t Time[MaxMachines];  // per machine; 0 after machine 0 ends the route
    int32_t Total;              // priority, set by the scheduler
    uint8_t Stage;              // 2m waits for m, 2m+1 runs on m, StageDone
};

struct TMachine {
    TOperation* First;
    TOperation* Last;  // running now, or the last that ran
    bool Free;
};

extern TPart Parts[MaxParts];
extern TMachine Machines[MaxMachines];
extern int32_t MachineCount;  // machines with at least one operation
extern int32_t Makespan;      // largest finish, never below 1

// Empties the model before reading; frees nothing, as no operation exists yet.
void ResetShop();

// Adds a new operation at the end of machine m's list and returns it.
TOperation* AppendOperation(int m, int32_t part, int32_t start, int32_t finish);

// Frees every operation; parts, Free flags and the summary stay as they are.
void ReleaseSchedule();
