#pragma once

class TEngine;

namespace suitedb {

// What the payable's dependent rows need over the payables demo: expense commitments with the
// cost objects they have in company 1 and those the user KORVU may charge, his rights to delete
// cost rows and events, occurrence types of every complement kind (one that moves the due date),
// a species that must be fully distributed, an apportionment table, accounting histories, a
// cancelled settlement and a cancelled electronic payment of NF 11870/1 and one attachment.
// Runs after the payables demo.
void LoadDemoDependentesPagar(TEngine* db);

}  // namespace suitedb
