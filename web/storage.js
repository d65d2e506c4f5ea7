// The player's data folder ($HOME/.local/share, where the program keeps its saves, preferences and
// log) lives in the page's IndexedDB. It is read in before the program starts, and copied back
// whenever the program reports a durable write: one copy at a time, a write during a copy
// queues one more, so the last write is always kept.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/home/web_user/.local/share';
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('ember-stored-progress');
  FS.syncfs(true, function (error) {
    if (error) console.error('emberclash: the stored progress could not be read (' + error + '); starting afresh');
    removeRunDependency('ember-stored-progress');
  });
});

Module.emberStorage = { isCopying: false, isQueued: false, copies: 0, failures: 0 };
Module.emberPersist = function () {
  var storage = Module.emberStorage;
  if (storage.isCopying) {
    storage.isQueued = true;
    return;
  }
  storage.isCopying = true;
  FS.syncfs(false, function (error) {
    storage.isCopying = false;
    if (error) {
      storage.failures++;
      console.error('emberclash: progress not kept in the browser (' + error + ')');
    } else {
      storage.copies++;
    }
    if (storage.isQueued) {
      storage.isQueued = false;
      Module.emberPersist();
    }
  });
};
/// True once every write reported so far is in IndexedDB.
Module.emberIsStored = function () {
  return !Module.emberStorage.isCopying && !Module.emberStorage.isQueued;
};
