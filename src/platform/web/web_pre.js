// Before main(): the player's data folder is IndexedDB's copy, loaded in full, so that the first
// scene reads the preferences and the save the last visit left.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('hive-data');
  FS.syncfs(true, function(error) {
    if (error) err('stackhive: the saved data could not be read from the browser: ' + error);
    removeRunDependency('hive-data');
  });
});
