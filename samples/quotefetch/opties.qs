# Made-up demo script: the options of an index and the index itself.
Open
Connect {SERVER}/opties.htm
Request GET
ExtractTables
SetDate T0R0C1 F"dd-MMM-yyyy"
RemoveFile
Options N=DMX T=1 R=1 C=C M=0,0,3 Y=1,0,2 S=2,4 V=3
Message Opties van de demobeurs gelezen
Connect {SERVER}/index.txt
Request GET
DirectValue index|DMX|w
