# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the web album benchmarks: bench_template FOLDER writes FOLDER/Bench/bench.neotmpl,
# a template with the default 120x90 thumbnail box and one picture per page.
bench_template() {
  mkdir -p "$1/Bench"
  cat > "$1/Bench/bench.neotmpl" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<Template Name="Bench">
  <Description>Benchmark</Description>
  <IndexPage>
    <Header><![CDATA[<!DOCTYPE html><title>{GalleryTitle}</title>]]></Header>
    <ImageRow><Image><![CDATA[<a href="{ImagePageFileName}"><img src="{ImageThumbFileName}" width="{ThumbWidth}" height="{ThumbHeight}"></a>]]></Image></ImageRow>
  </IndexPage>
  <PicturePage>
    <Image><![CDATA[<img src="{ImageFileName}" width="{ImageWidth}" height="{ImageHeight}">]]></Image>
  </PicturePage>
</Template>
XML
}
