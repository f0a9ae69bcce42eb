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

// A file named by the page's address is fetched before main() and handed to the game: ?script=URL is played
// first, ?levels=URL replaces the level layouts (a test's small board).
function hiveFetchBeforeMain(param, path, option) {
  var url = new URLSearchParams(location.search).get(param);
  if (!url) return;
  Module['arguments'] = (Module['arguments'] || []).concat([option, path]);
  Module['preRun'].push(function() {
    addRunDependency('hive-' + param);
    fetch(url).then(function(response) { return response.text(); }).then(function(text) {
      FS.writeFile(path, text);
      removeRunDependency('hive-' + param);
    }, function(error) {
      err('stackhive: the ' + param + ' file ' + url + ' could not be fetched: ' + error);
      removeRunDependency('hive-' + param);
    });
  });
}
hiveFetchBeforeMain('script', '/page.script', '--script');
hiveFetchBeforeMain('levels', '/page.levels.json', '--levels');
