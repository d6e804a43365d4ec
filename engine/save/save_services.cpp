// The saved game's service table.
#include "engine/save/save_services.h"

#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_table.h"

// Holds one process-wide table, built on first use, whose buffer entry the installer routes to
// Buffer_Get.
SSaveServices& Save_Services() {
    static SSaveServices services;
    return services;
}

void Save_InstallBufferTable() {
    Save_Services().buffer = [](int32_t id) -> IBuffer* { return Buffer_Get(id); };
}
