// The dialogs of a payable's dependent rows, driven on the demo data.
