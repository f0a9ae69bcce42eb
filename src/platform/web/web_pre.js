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

// A script named by the page's address (?script=URL) is fetched before main() and played first.
(function() {
  var url = new URLSearchParams(location.search).get('script');
  if (!url) return;
  Module['arguments'] = (Module['arguments'] || []).concat(['--script', '/page.script']);
  Module['preRun'].push(function() {
    addRunDependency('hive-script');
    fetch(url).then(function(response) { return response.text(); }).then(function(text) {
      FS.writeFile('/page.script', text);
      removeRunDependency('hive-script');
    }, function(error) {
      err('stackhive: the script ' + url + ' could not be fetched: ' + error);
      removeRunDependency('hive-script');
    });
  });
})();
