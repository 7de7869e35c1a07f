/*
 * Defines the static shop model and keeps each machine's operations as a singly linked heap list,
 * extended at its tail by AppendOperation and deleted by ReleaseSchedule.
 */
#include "shop/Shop.h"

TPart Parts[MaxParts];
TMachine Machines[MaxMachines];
int32_t MachineCount;
int32_t Makespan;

void ResetShop()
{
    for (TPart& part : Parts) {
        part.Stage = StageDone;
        for (int32_t& time : part.Time)
            time = 0;
    }
    for (TMachine& machine : Machines) {
        machine.Free = true;
        machine.First = nullptr;
        machine.Last = nullptr;
    }
}

TOperation* AppendOperation(int m, int32_t part, int32_t start, int32_t finish)
{
    TMachine& machine = Machines[m];
    TOperation* op = new TOperation;
    if (machine.First == nullptr)
        machine.First = op;
    else
        machine.Last->Next = op;
    // Last moves only after the old tail was linked to op; the other order would link op to
    // itself.
    machine.Last = op;
    op->Next = nullptr;
    op->Part = part;
    op->Start = start;
    op->Finish = finish;
    return op;
}

void ReleaseSchedule()
{
    for (TMachine& machine : Machines) {
        TOperation* op = machine.First;
        while (op != nullptr) {
            TOperation* next = op->Next;
            delete op;
            op = next;
        }
        // Cleared so that a second call finds nothing to delete.
        machine.First = nullptr;
        machine.Last = nullptr;
    }
}
