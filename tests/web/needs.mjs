// Loads a module that needs the npm packages of package-lock.json; in a clone where scripts/install-deps has
// not installed them yet, the test is skipped (exit status 77) with a word on how to install them.
export async function needs(load) {
  try {
    return await load();
  } catch (error) {
    if (error?.code !== 'ERR_MODULE_NOT_FOUND') throw error;
    console.log(`the npm packages are not installed (${error.message.split('\n')[0]}): run scripts/install-deps`);
    process.exit(77);
  }
}
