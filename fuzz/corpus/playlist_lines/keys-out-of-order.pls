[Playlist]
NumberOfEntries=2

File2=two.mp3

Title1=One
File1=one.mp3
Length2=-1
File99999999999999999999=x
