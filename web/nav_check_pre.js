// Under Node the navigation port comes from the npm folder the check's script names, and its
// WebAssembly is the copy built into its script (Node's fetch cannot read files).
Module['navigationCore'] = process.env.EMBER_NAV_CORE;
Module['navigationWasm'] = process.env.EMBER_NAV_WASM;
